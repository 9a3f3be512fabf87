// Mission 1's 3D sets, laid out in the frame of the controller's camera moves. The camera
// hangs under a rig turned half round, so that its local poses look from the cytoplasm
// into the nucleus (TFEB and the chromosome), from inside the nucleus out through a pore
// (the messenger RNA), at the ribosome on the messenger RNA (the synthesis, at the scale of
// a ribosome), at the translocon of the rough ER, at the Golgi apparatus and at the coated
// vesicles. Drag surfaces and drop zones sit where the lines of sight to their targets
// cross the surface the object is dragged on.
#include "explorer/billboard.h"
#include "explorer/cell_model/cell_model.h"
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "missions/area2d_pointer.h"
#include "missions/key_targets.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_manager.h"
#include "missions/mission_actors.h"
#include "missions/short_side_field.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/text_mesh.h"
#include "scenes/missions/mission1_parts.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

// The camera's parent: the controller's local poses land on the set below.
constexpr glm::vec3 kRigAt{30.57f, 17.03f, -1.6f};
constexpr float kRigYaw = 180.0f;
// The opening pose, back in the cytoplasm; the opening move brings local z to 0.
constexpr glm::vec3 kCameraStart{10.0f, -4.6f, -21.6f};

constexpr glm::vec3 kNucleusCentre{16.5f, 12.5f, -20.5f};
constexpr float kNucleusRadius = 12.8f;
constexpr glm::vec3 kTfebStart{23.4f, 11.3f, -9.0f};
constexpr glm::vec3 kNucleusDrop{20.0f, 13.8f, -9.0f};  // clear of the chromosome zone by more than TFEB's pick radius
constexpr glm::vec3 kChromosomeAt{18.2f, 11.4f, -12.5f};
constexpr glm::vec3 kRnaSpot{11.36f, 10.392f, -19.747f};      // where the RNA waits at step 4, in its frame
constexpr glm::vec3 kRnaOut{13.681f, 12.732f, -32.54f};       // where it goes through the pore
constexpr glm::vec3 kRnaOnRibosome{12.25f, 11.626f, -33.658f};  // where it ends, in its frame
// Where the RNA waits, seen from the camera's pose at that step: ahead and a little low,
// clear of the head-up panel and below the pore it is dragged up to.
constexpr glm::vec3 kRnaInView{0.0f, -0.1f, 0.42f};
constexpr glm::vec3 kSites{12.2f, 11.7f, -33.62f};        // the synthesis sites' plane
constexpr glm::vec3 kSmallSubunitDrop{12.329f, 11.612f, -33.70691f};
constexpr glm::vec3 kLargeSubunitDrop{12.295f, 11.705f, -33.689f};
constexpr glm::vec3 kRibosomeAway{11.337f, 11.442f, -34.083f};  // after the synthesis
constexpr glm::vec3 kTranslocon{9.884f, 9.71f, -51.069f};
constexpr glm::vec3 kErExit{7.3f, 9.4f, -40.6f};
constexpr glm::vec3 kGolgiAt{55.0f, 40.0f, -33.0f};

constexpr glm::vec4 kEnvelope{0.42f, 0.50f, 0.86f, 0.30f};
constexpr glm::vec4 kPore{0.95f, 0.80f, 0.35f, 1.0f};
constexpr glm::vec4 kChromatin{0.62f, 0.28f, 0.72f, 1.0f};
constexpr glm::vec4 kTfebColour{0.98f, 0.45f, 0.20f, 1.0f};
constexpr glm::vec4 kMrna{0.95f, 0.25f, 0.35f, 1.0f};
constexpr glm::vec4 kSmallSubunit{0.35f, 0.70f, 0.95f, 1.0f};
constexpr glm::vec4 kLargeSubunit{0.20f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kTrna{0.55f, 0.85f, 0.45f, 1.0f};
constexpr glm::vec4 kEr{0.85f, 0.55f, 0.65f, 0.85f};
constexpr glm::vec4 kRibosomeDot{0.25f, 0.35f, 0.75f, 1.0f};
constexpr glm::vec4 kTrail{1.0f, 1.0f, 1.0f, 0.75f};

// The keyboard's drops of the 3D actors go to the zones and places of their part of the
// sets: the nucleus (TFEB, the messenger RNA), the ribosome (the subunits, the carriers and
// the ribosome's trip to the ER), each only where it is on screen.
const std::string kGame3D = "mission1.sets";
const std::string kGameRibosome = "mission1.ribosome";

// Something in view that the pointer may tap beside the step's target: the keyboard reaches it too.
void InView(mv::GameObject& o) { o.AddComponent<KeyTarget>()->standsIn = true; }

glm::vec3 RigToWorld(glm::vec3 local) { return kRigAt + mv::Euler(0.0f, kRigYaw, 0.0f) * local; }
glm::vec3 RigForward(float localYaw) { return ForwardOf({0.0f, kRigYaw + localYaw, 0.0f}); }
glm::vec3 RigRight(float localYaw) { return mv::Euler(0.0f, kRigYaw + localYaw, 0.0f) * glm::vec3(1, 0, 0); }

// A collider radius that keeps the pick area of a finger on the smallest screens when the
// object at `at` is seen from `eye`, and never less than the object's own size.
float PickRadius(glm::vec3 eye, glm::vec3 at, float own) {
    return std::max(own, 0.5f * PickExtentAt(glm::distance(eye, at)));
}

mv::GameObject& Solid(mv::Engine& e, mv::GameObject* parent, const std::string& name, mv::Mesh mesh, glm::vec4 colour,
                      glm::vec3 at) {
    auto& o = e.scenes().CreateObject(name, parent);
    o.transform.localPosition = at;
    o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(mesh)),
                                     std::make_shared<mv::Material>(colour));
    return o;
}

// An invisible drag surface square to the view along `forward`, through `at`.
mv::GameObject& Trail(mv::Engine& e, const std::string& name, glm::vec3 at, glm::vec3 forward, float size) {
    auto& o = e.scenes().CreateObject(name);
    o.transform.localPosition = at;
    o.transform.localRotation = glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0));
    auto* c = o.AddComponent<mv::BoxCollider>();
    c->size = {size, size, 0.002f * size};
    o.tag = "tfebTrail";
    return o;
}

// Where the line of sight from `eye` to `target` crosses the plane through `plane` square to `forward`.
glm::vec3 OnSightLine(glm::vec3 eye, glm::vec3 target, glm::vec3 plane, glm::vec3 forward) {
    glm::vec3 d = glm::normalize(target - eye);
    return eye + d * (glm::dot(plane - eye, forward) / glm::dot(d, forward));
}

mv::GameObject& Zone(mv::Engine& e, const std::string& name, glm::vec3 at, float size, const std::string& tag,
                     const std::string& game = kGame3D) {
    auto& o = e.scenes().CreateObject(name);
    o.transform.localPosition = at;
    auto* c = o.AddComponent<mv::BoxCollider>();
    c->size = glm::vec3(size);
    c->isTrigger = true;
    o.tag = tag;
    o.AddComponent<KeyZone>()->game = game;
    return o;
}

// A place in view that a drop of the step's piece may land on away from its zone (the
// cytoplasm, another pore of the envelope): the keys offer it beside the zone, as the pointer
// may let go over it, and a drop there is judged as the pointer's release over it is.
mv::GameObject& PlaceInView(mv::Engine& e, const std::string& name, glm::vec3 at, float size,
                            const std::string& game = kGame3D) {
    auto& o = e.scenes().CreateObject(name);
    o.transform.localPosition = at;
    auto* zone = o.AddComponent<KeyZone>();
    zone->game = game;
    zone->placeSize = size;
    return o;
}

// Degrees right and up of the line of sight from `eye` along the level `forward`.
glm::vec2 ViewAngles(glm::vec3 eye, glm::vec3 forward, glm::vec3 at) {
    glm::vec3 d = at - eye, up{0, 1, 0}, right = glm::cross(up, forward);
    float ahead = glm::dot(d, forward);
    return glm::degrees(glm::vec2(std::atan2(glm::dot(d, right), ahead), std::atan2(glm::dot(d, up), ahead)));
}

// Whether `at` is in view from `eye` on a landscape screen under its head-up panel and on
// an upright one alike.
bool InBothViews(glm::vec3 eye, glm::vec3 forward, glm::vec3 at) {
    if (glm::dot(at - eye, forward) <= 0.0f) return false;
    glm::vec2 a = ViewAngles(eye, forward, at);
    return std::abs(a.x) <= 27.0f && a.y >= -27.0f && a.y <= 14.0f;
}

float AngleApart(glm::vec3 eye, glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a - eye), glm::normalize(b - eye)), -1.0f, 1.0f)));
}

// The pores of the envelope: the messenger RNA's exit pore first, then 40 spread over it.
std::vector<glm::vec3> PoreDirections() {
    std::vector<glm::vec3> dirs{glm::normalize(kRnaOut - kNucleusCentre)};
    for (int i = 0; i < 40; ++i) {
        float y = 1.0f - 2.0f * (i + 0.5f) / 40.0f, r = std::sqrt(1.0f - y * y), a = i * 2.39996f;
        dirs.push_back(glm::normalize(glm::vec3(r * std::cos(a), y, r * std::sin(a))));
    }
    return dirs;
}

// The other pores a drop from `eye` may land on: up to `count` of those facing it in the
// middle of the view, nearest its middle first, each 12 degrees of view or more from the
// others and from `avoid` (the piece and its zone), so that a drop on one lands clear of them.
std::vector<glm::vec3> PoresInView(glm::vec3 eye, glm::vec3 forward, std::vector<glm::vec3> avoid, int count) {
    constexpr float kApart = 12.0f;
    bool inside = glm::distance(eye, kNucleusCentre) < kNucleusRadius;
    std::vector<glm::vec3> candidates;
    for (glm::vec3 dir : PoreDirections()) {
        glm::vec3 at = kNucleusCentre + dir * kNucleusRadius;
        if ((inside || glm::dot(dir, eye - at) > 0.0f) && InBothViews(eye, forward, at)) candidates.push_back(at);
    }
    std::sort(candidates.begin(), candidates.end(), [&](glm::vec3 a, glm::vec3 b) {
        return glm::length(ViewAngles(eye, forward, a)) < glm::length(ViewAngles(eye, forward, b));
    });
    std::vector<glm::vec3> chosen;
    for (glm::vec3 at : candidates) {
        if (static_cast<int>(chosen.size()) == count) break;
        if (std::all_of(avoid.begin(), avoid.end(), [&](glm::vec3 o) { return AngleApart(eye, at, o) > kApart; })) {
            chosen.push_back(at);
            avoid.push_back(at);
        }
    }
    return chosen;
}

// The drop places a step offers besides its zone: pores of the envelope in view, and spots
// of the cytoplasm; reached by Tab only where they are on screen.
std::vector<mv::GameObject*> OtherPlaces(mv::Engine& e, const std::string& step, const std::vector<glm::vec3>& pores,
                                         const std::vector<glm::vec3>& cytoplasm) {
    std::vector<mv::GameObject*> places;
    for (std::size_t i = 0; i < pores.size(); ++i)
        places.push_back(&PlaceInView(e, step + ".nuclearPore[" + std::to_string(i) + "]", pores[i], 1.3f));
    for (std::size_t i = 0; i < cytoplasm.size(); ++i)
        places.push_back(&PlaceInView(e, step + ".cytoplasm[" + std::to_string(i) + "]", cytoplasm[i], 1.5f));
    return places;
}

// A dotted line that shows the way of a drag.
void Dots(mv::Engine& e, mv::GameObject& parent, glm::vec3 from, glm::vec3 to, float radius) {
    mv::Mesh dots;
    for (int i = 1; i < 9; ++i)
        mv::Append(dots, mv::Transformed(mv::UvSphere(radius, 8, 6),
                                         glm::translate(glm::mat4(1.0f), glm::mix(from, to, i / 9.0f))));
    auto* r = parent.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(dots)),
                                                    std::make_shared<mv::Material>(kTrail));
    r->material->unlit = true;
}

// The wrong-click frame: four plates around a hole, square to the view from `eye`; inactive.
mv::GameObject& WrongFrame(mv::Engine& e, Mission1Manager& m, const std::string& name, glm::vec3 eye, glm::vec3 target,
                           float hole) {
    auto& frame = e.scenes().CreateObject(name);
    glm::vec3 forward = glm::normalize(target - eye);
    glm::quat turn = glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
    float distance = glm::length(target - eye) * 0.9f;
    float plate = distance * 4.0f;
    const glm::vec2 offsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& o = frame.CreateChild(name + "[" + std::to_string(i) + "]");
        glm::vec2 d = offsets[i] * (plate + hole) * 0.5f;
        o.transform.localPosition = eye + forward * distance + turn * glm::vec3(d.x, d.y, 0.0f);
        o.transform.localRotation = turn;
        o.AddComponent<mv::BoxCollider>()->size = {plate, plate, 0.01f * distance};
        o.AddComponent<ClickWrong>()->mission1Manager = m.ref<MissionManager>();
    }
    frame.SetActive(false);
    return frame;
}

template <class T>
T& Actor(mv::GameObject& o, Mission1Manager& m, float radius, const std::string& game = kGame3D) {
    o.AddComponent<mv::SphereCollider>()->radius = radius;
    auto* d = o.AddComponent<T>();
    d->mission1Manager = m.ref<Mission1Manager>();
    o.AddComponent<KeyTarget>()->game = game;
    return *d;
}

mv::TextMesh& Caption3D(mv::Engine& e, mv::GameObject* parent, const std::string& name, const std::string& text,
                        glm::vec3 at, float height) {
    auto& o = e.scenes().CreateObject(name, parent);
    o.transform.localPosition = at;
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = text;
    t->characterSize = height / 32.0f;
    t->color = {1, 1, 1, 1};
    o.AddComponent<Billboard>();  // reads the right way round from every camera pose
    return *t;
}

// Many small spheres in one mesh: free ribosomes, or those on an ER sheet.
mv::Mesh Speckles(glm::vec3 centre, glm::vec3 extent, int count, float radius, std::uint32_t seed) {
    mv::Mesh all;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int i = 0; i < count; ++i) {
        glm::vec3 at = centre + extent * glm::vec3(next(), next(), next());
        mv::Append(all, mv::Transformed(mv::IcoSphere(radius, 1), glm::translate(glm::mat4(1.0f), at)));
    }
    return all;
}

// A ribosome: the small and large subunits, `size` across.
void RibosomeParts(mv::Engine& e, mv::GameObject& small, mv::GameObject& large, float size) {
    small.AddComponent<mv::MeshRenderer>(
        std::make_shared<const mv::Mesh>(mv::Ellipsoid({size * 0.5f, size * 0.22f, size * 0.32f}, 16, 8)),
        std::make_shared<mv::Material>(kSmallSubunit));
    large.AddComponent<mv::MeshRenderer>(
        std::make_shared<const mv::Mesh>(mv::Ellipsoid({size * 0.55f, size * 0.4f, size * 0.42f}, 16, 10)),
        std::make_shared<mv::Material>(kLargeSubunit));
    (void)e;
}

void BuildNucleus(MissionBuild& b, Mission1Manager& m) {
    auto& e = b.engine;
    auto& nucleus = Solid(e, nullptr, "nucleus", mv::UvSphere(kNucleusRadius, 48, 24), kEnvelope, kNucleusCentre);
    InView(nucleus);
    // Pores over the envelope, the exit pore of the messenger RNA among them.
    mv::Mesh pores;
    auto ring = [&](glm::vec3 dir) {
        dir = glm::normalize(dir);
        glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), dir);
        mv::Append(pores,
                   mv::Transformed(mv::Torus(0.5f, 0.14f, 16, 6),
                                   glm::translate(glm::mat4(1.0f), dir * kNucleusRadius) * glm::mat4_cast(turn)));
    };
    for (glm::vec3 dir : PoreDirections()) ring(dir);
    auto& poreRings = nucleus.CreateChild("nuclearPores");
    poreRings.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(pores)),
                                             std::make_shared<mv::Material>(kPore));

    // The chromosome carrying the enzyme's gene: a coiled fibre, and a loose end where TFEB binds.
    std::vector<glm::vec3> coil;
    for (int i = 0; i <= 80; ++i) {
        float t = i / 80.0f, a = t * 40.0f;
        coil.push_back(kChromosomeAt + glm::vec3(0.35f * std::cos(a), -2.0f + 4.0f * t, 0.35f * std::sin(a)));
    }
    Solid(e, nullptr, "chromosome", mv::Tube(coil, mv::ConstantRadius(0.12f), 8, mv::TubeEnds::Capped), kChromatin, {});
    auto& tfeb = Solid(
        e, nullptr, "tfeb",
        mv::Merge({mv::Ellipsoid({0.45f, 0.3f, 0.3f}, 16, 8),
                   mv::Transformed(mv::UvSphere(0.22f, 12, 6), glm::translate(glm::mat4(1.0f), {0.35f, 0.2f, 0}))}),
        kTfebColour, kTfebStart);
    glm::vec3 eye0 = RigToWorld({kCameraStart.x, kCameraStart.y, 0.0f});  // after the opening move
    glm::vec3 eye1{20.55f, 12.39f, -1.68f};                                 // where TFEB's own move takes the camera
    glm::vec3 tfebAt1{21.15f, 13.69f, -8.99f};                              // and TFEB, at step 1
    Actor<TFEB>(tfeb, m, std::max(PickRadius(eye0, kTfebStart, 0.6f), PickRadius(eye1, tfebAt1, 0.6f)));
    m.tfeb = tfeb.ref();

    glm::vec3 forward0 = RigForward(0.0f);
    Trail(e, "tfebTrail", kTfebStart, forward0, 80.0f);
    m.step0objects.push_back(Zone(e, "nucleusZone", kNucleusDrop, 2.4f, "DragArea").ref());
    glm::vec3 chromosomeDrop = OnSightLine(eye1, kChromosomeAt, kTfebStart, forward0);
    auto& chromosomeZone = Zone(e, "chromosomeZone", chromosomeDrop, 1.6f, "DragArea");
    chromosomeZone.SetActive(false);
    m.step1objects.push_back(chromosomeZone.ref());
    // Beside each zone, pores of the envelope and the cytoplasm around the nucleus: left of
    // it on a landscape screen, below it on an upright one.
    glm::vec3 left = forward0 - RigRight(0.0f) * std::tan(glm::radians(38.0f));
    glm::vec3 below =
        forward0 - RigRight(0.0f) * std::tan(glm::radians(20.0f)) - glm::vec3(0, std::tan(glm::radians(38.0f)), 0);
    const std::vector<glm::vec3> cytoplasm{OnSightLine(eye0, eye0 + left, kTfebStart, forward0),
                                           OnSightLine(eye0, eye0 + below, kTfebStart, forward0)};
    for (auto* o : OtherPlaces(e, "tfeb.in", PoresInView(eye0, forward0, {kTfebStart, kNucleusDrop}, 2), cytoplasm))
        m.step0objects.push_back(o->ref());
    for (auto* o : OtherPlaces(e, "tfeb.on", PoresInView(eye1, forward0, {tfebAt1, chromosomeDrop}, 2), cytoplasm)) {
        o->SetActive(false);
        m.step1objects.push_back(o->ref());
    }

    // The messenger RNA. Its moves are given in a frame turned a little about the ribosome
    // it ends on, so that the spot where it waits for the learner lies ahead of the camera
    // at that step; it starts there, so a release away from the pore sends it back in view.
    glm::vec3 eye3 = RigToWorld({19.17f, -6.77f, 17.72f}), forward3 = RigForward(351.63f);
    glm::vec3 waitAt = eye3 + mv::Euler(0.0f, kRigYaw + 351.63f, 0.0f) * kRnaInView;
    glm::vec3 given = kRnaSpot - kRnaOnRibosome, wanted = waitAt - kRnaOnRibosome;
    auto& frame = e.scenes().CreateObject("RNA.frame");
    glm::quat turn = glm::rotation(glm::normalize(given), glm::normalize(wanted));
    float grow = glm::length(wanted) / glm::length(given);
    frame.transform.localRotation = turn;
    frame.transform.localScale = glm::vec3(grow);
    frame.transform.localPosition = kRnaOnRibosome - turn * (grow * kRnaOnRibosome);
    std::vector<glm::vec3> strand;
    for (int i = 0; i <= 12; ++i) strand.push_back({-0.06f + 0.01f * i, 0.008f * std::sin(i * 1.3f), 0.0f});
    auto& rna = Solid(e, &frame, "RNA", mv::Tube(strand, mv::ConstantRadius(0.006f), 6, mv::TubeEnds::Capped), kMrna,
                      kRnaSpot);
    // The pick sphere covers the whole strand.
    Actor<RNA>(rna, m, PickRadius(eye3, waitAt, 0.065f));
    m.RNA = rna.ref();
    auto& rnaTrail = Trail(e, "rnaTrail", waitAt, forward3, 4.0f);
    // The drop zone is the pore as seen on the surface dragged on, with a margin.
    auto& pore = Zone(e, "poreZone", OnSightLine(eye3, kRnaOut, waitAt, forward3), 0.05f, "DragArea");
    // Beside it, the other pores in view.
    std::vector<mv::GameObject*> step3{&rnaTrail, &pore};
    for (auto* o : OtherPlaces(e, "rna", PoresInView(eye3, forward3, {waitAt, kRnaOut}, 3), {})) step3.push_back(o);
    for (auto* o : step3) {
        o->SetActive(false);
        m.step3objects.push_back(o->ref());
    }
}

void BuildSynthesis(MissionBuild& b, Mission1Manager& m) {
    auto& e = b.engine;
    glm::vec3 forward = RigForward(30.0f), right = RigRight(30.0f), up{0, 1, 0};
    auto on = [&](float x, float y) { return kSites + right * x + up * y; };
    const float size = 0.07f;

    // Free ribosomes around the exit pore; the one the learner taps at step 5 reads the RNA.
    InView(Solid(e, nullptr, "freeRibosomes", Speckles({12.8f, 11.9f, -33.2f}, {1.6f, 0.8f, 1.6f}, 160, 0.012f, 7u),
                 kRibosomeDot, {}));
    auto& target = e.scenes().CreateObject("RIBOSSOMO");
    target.transform.localPosition = kSites;
    Actor<ClickOrganele>(target, m, 0.22f).id = 0;
    m.step3objects.push_back(target.ref());
    glm::vec3 eye5 = RigToWorld({16.447f, -4.56f, 30.664f});
    m.wrongClickColliderRibossom = WrongFrame(e, m, "wrongClickColliderRibossom", eye5, kSites, 0.6f).ref();

    // The RNA as it lies on the ribosome, with its codons; it fades in as the RNA arrives.
    std::vector<glm::vec3> onRibosome;
    for (int i = 0; i <= 10; ++i)
        onRibosome.push_back(glm::mix(on(-0.2f, -0.09f), on(0.3f, -0.09f), i / 10.0f) - kSites);
    auto& rna2 = Solid(e, nullptr, "RNA2", mv::Tube(onRibosome, mv::ConstantRadius(0.005f), 6, mv::TubeEnds::Capped),
                       kMrna, kSites);
    rna2.GetComponent<mv::MeshRenderer>()->material->color.a = 0.0f;
    m.RNA2 = rna2.ref();

    // The subunits wait left and right of the sites, low enough to stay clear of the
    // head-up panel; the large one is dragged again from further away at step 7.
    glm::vec3 eye6 = RigToWorld({18.115f, -5.33f, 31.565f});
    auto& small = e.scenes().CreateObject("subunidadeMenor");
    small.transform.localPosition = on(-0.26f, 0.08f);
    auto& large = e.scenes().CreateObject("subunidadeMaior");
    large.transform.localPosition = on(0.26f, 0.08f);
    RibosomeParts(e, small, large, size);
    Actor<ClickOrganele>(small, m, PickRadius(eye6, small.transform.localPosition, 0.03f), kGameRibosome).id = 1;
    Actor<ClickOrganele>(large, m, PickRadius(eye6, kRibosomeAway, 0.035f), kGameRibosome).id = 2;
    m.subunidadeMenor = small.ref();
    m.subunidadeMaior = large.ref();
    auto& smallZone = Zone(e, "DragAreaSubunidade", kSmallSubunitDrop, 0.05f, "DragArea", kGameRibosome);
    auto& largeZone = Zone(e, "DragAreaSubunidadeMaior", kLargeSubunitDrop, 0.05f, "DragArea", kGameRibosome);
    largeZone.SetActive(false);
    m.DragAreaSubunidade = smallZone.ref();
    m.DragAreaSubunidadeMaior = largeZone.ref();

    // The four carriers (tRNA with its amino acid) in a row under the ribosome, each with its site.
    struct Carrier {
        const char* code;
        mv::Ref<mv::GameObject>* carrier;
        mv::Ref<mv::GameObject>* aminoAcid;
        glm::vec4 colour;
        glm::vec3 site;
    };
    const Carrier carriers[] = {{"MET", &m.aaMET, &m.MET, {0.95f, 0.85f, 0.25f, 1}, {12.2899f, 11.7438f, -33.6858f}},
                                {"LYS", &m.aaLYS, &m.LYS, {0.95f, 0.45f, 0.65f, 1}, {12.2178f, 11.7423f, -33.6442f}},
                                {"PRO", &m.aaPRO, &m.PRO, {0.55f, 0.90f, 0.95f, 1}, {12.1505f, 11.741f, -33.605f}},
                                {"SER", &m.aaSER, &m.SER, {0.95f, 0.65f, 0.30f, 1}, {12.0759f, 11.7385f, -33.564f}}};
    auto& trail = Trail(e, "trailSintese", kSites, forward, 3.0f);
    m.trailSintese.push_back(trail.ref());
    for (int i = 0; i < 4; ++i) {
        const auto& c = carriers[i];
        std::string code = c.code;
        std::vector<glm::vec3> arm{{0, -0.02f, 0}, {0, 0.02f, 0}};
        auto& carrier = Solid(e, nullptr, "aa" + code,
                              mv::Merge({mv::Tube(arm, mv::ConstantRadius(0.006f), 6, mv::TubeEnds::Capped),
                                         mv::Transformed(mv::Torus(0.01f, 0.004f, 10, 5),
                                                         glm::translate(glm::mat4(1.0f), {0, -0.02f, 0}))}),
                              kTrna, on(-0.21f + 0.14f * i, -0.2f));
        auto& carrierDrag =
            Actor<Aminoacidos>(carrier, m, PickRadius(eye6, carrier.transform.localPosition, 0.025f), kGameRibosome);
        carrierDrag.code = code;
        auto& amino = Solid(e, &carrier, code, mv::UvSphere(0.012f, 12, 8), c.colour, {0, 0.034f, 0});
        Caption3D(e, &carrier, code + ".label", code, {0, -0.05f, 0}, 0.022f);
        carrier.SetActive(false);
        *c.carrier = carrier.ref();
        *c.aminoAcid = amino.ref();
        Zone(e, code + "Site", c.site, 0.05f, code, kGameRibosome);
    }
    const char* sites[] = {"E", "P", "A"};
    for (int i = 0; i < 3; ++i) {
        auto& marker = e.scenes().CreateObject(std::string("EPA[") + sites[i] + "]");
        marker.transform.localPosition = kLargeSubunitDrop + right * (-0.05f + 0.05f * i) + up * 0.06f;
        auto* t = marker.AddComponent<mv::TextMesh>();
        marker.AddComponent<Billboard>();
        t->text = sites[i];
        t->characterSize = 0.02f / 32.0f;
        t->color = {1, 1, 0.6f, 1};
        marker.SetActive(false);
        m.EPA[i] = marker.ref();
    }

    // The ribosome's trip to the rough ER: the way shown, the surface and the zone on the
    // line of sight to the translocon.
    glm::vec3 zoneAt = OnSightLine(eye6, kTranslocon, kRibosomeAway, forward);
    auto& reg = Trail(e, "trailREG", kRibosomeAway, forward, 6.0f);
    auto& way = e.scenes().CreateObject("trailREG.way");
    Dots(e, way, kRibosomeAway, zoneAt, 0.01f);
    auto& regZone = Zone(e, "trailREG.zone", zoneAt, 0.08f, "DragArea", kGameRibosome);
    // Beside it, the cytoplasm below the ribosome and the vesicles budding at the ER's exit site.
    glm::vec3 below = forward + right * std::tan(glm::radians(10.0f)) - up * std::tan(glm::radians(24.0f));
    auto& cytoplasm = PlaceInView(e, "trailREG.cytoplasm", OnSightLine(eye6, eye6 + below, kRibosomeAway, forward),
                                  0.1f, kGameRibosome);
    auto& exitSite = PlaceInView(e, "trailREG.erExitVesicles", kErExit, 0.6f, kGameRibosome);
    for (auto* o : {&reg, &way, &regZone, &cytoplasm, &exitSite}) {
        o->SetActive(false);
        m.trailREG.push_back(o->ref());
    }
}

void BuildSecretoryPath(MissionBuild& b, Mission1Manager& m) {
    auto& e = b.engine;
    // Rough ER: stacked sheets with bound ribosomes, the translocon under the arriving ribosome.
    auto& er = e.scenes().CreateObject("roughER");
    InView(er);
    for (int i = 0; i < 3; ++i) {
        float y = 9.68f - 0.045f - 0.35f * i;
        Solid(e, &er, "roughER.sheet[" + std::to_string(i) + "]", mv::Ellipsoid({4.0f, 0.04f, 3.0f}, 40, 8), kEr,
              {9.9f, y, -52.0f});
        Solid(e, &er, "roughER.ribosomes[" + std::to_string(i) + "]",
              Speckles({9.9f, y + 0.05f, -52.0f}, {3.0f, 0.0f, 2.2f}, 260, 0.014f, 11u + i), kRibosomeDot, {});
    }
    Solid(e, &er, "translocon", mv::Cylinder(0.02f, 0.05f, 12, mv::TubeEnds::Capped), {0.35f, 0.9f, 0.6f, 1},
          kTranslocon - glm::vec3(0, 0.04f, 0));
    // COPII vesicles budding at an exit site: what message 5 shows.
    InView(Solid(e, &er, "erExitVesicles", Speckles(kErExit, {0.25f, 0.12f, 0.25f}, 7, 0.06f, 5u), {0.95f, 0.6f, 0.3f, 1}, {}));

    // The Golgi apparatus from the cell model's generator, its cis face towards the ER.
    glm::vec3 eye10 = RigToWorld({-36.97f, 22.49f, 9.49f});
    auto golgiEntry = BuildGolgi(glm::vec3(0, 0, -10));
    auto& golgi = e.scenes().CreateObject("COMPLEXO_GOLGI");
    golgi.transform.localPosition = kGolgiAt;
    golgi.transform.localScale = glm::vec3(3.0f);
    for (const auto& part : golgiEntry.parts) {
        auto& child = golgi.CreateChild("golgi." + part.name);
        child.transform.localPosition = part.local.position;
        child.transform.setLocalEulerAngles(part.local.rotation);
        child.transform.localScale = part.local.scale;
        child.AddComponent<mv::MeshRenderer>(part.mesh, std::make_shared<mv::Material>(part.color));
    }
    Actor<ClickOrganele>(golgi, m, 2.5f).id = 0;
    const auto& faces = At(b.texts.mission, "golgiFaces");
    Caption3D(e, &golgi, "golgi.cisFace", Str(faces, "cis"), {0, -1.3f, 0}, 0.35f);
    Caption3D(e, &golgi, "golgi.transFace", Str(faces, "trans"), {0, 1.3f, 0}, 0.35f);
    m.wrongClickColliderGolgi = WrongFrame(e, m, "wrongClickColliderGolgi", eye10, kGolgiAt, 9.0f).ref();

    // Vesicles with their three coats, where the camera flies after the clathrin game.
    glm::vec3 eye = RigToWorld({-39.1f, 32.5f, -245.0f});
    glm::vec3 ahead = eye + ForwardOf({8.047f, kRigYaw + 16.09097f, 0.0f}) * 9.0f;
    glm::vec3 side = RigRight(16.09097f);
    const std::pair<const char*, glm::vec4> coats[] = {
        {"COPII", {0.95f, 0.6f, 0.3f, 1}}, {"COPI", {0.45f, 0.8f, 0.45f, 1}}, {"clathrin", {0.85f, 0.85f, 0.95f, 1}}};
    for (int i = 0; i < 3; ++i) {
        glm::vec3 at = ahead + side * (-2.6f + 2.6f * i);
        auto& v = Solid(e, nullptr, std::string("vesicle.") + coats[i].first, mv::UvSphere(0.8f, 24, 12),
                        {0.9f, 0.75f, 0.55f, 1}, at);
        auto coat = i == 2 ? mv::Shaded(mv::IcoSphere(0.95f, 1), mv::Shading::Flat)
                           : mv::Displaced(mv::IcoSphere(0.92f, 3), 0.06f, 6.0f, 3u + i);
        Solid(e, &v, v.name + ".coat", std::move(coat), coats[i].second * glm::vec4(1, 1, 1, 0.8f), {});
    }
}

}  // namespace

void BuildMission1Sets(MissionBuild& b, Mission1Manager& m) {
    auto& rig = b.engine.scenes().CreateObject("cameraRig");
    rig.transform.localPosition = kRigAt;
    rig.transform.setLocalEulerAngles({0.0f, kRigYaw, 0.0f});
    if (auto* camera = m.mainCamera.get()) {
        camera->transform.SetParent(&rig, false);
        camera->transform.localPosition = kCameraStart;
        camera->transform.setLocalEulerAngles(glm::vec3(0.0f));
        if (auto* c = camera->GetComponent<mv::Camera>()) {
            c->cullingMask = ~(1 << kArea2DLayer);
            c->nearClipPlane = 0.005f;
        }
        camera->AddComponent<ShortSideField>();
    }
    BuildNucleus(b, m);
    BuildSynthesis(b, m);
    BuildSecretoryPath(b, m);
}

}  // namespace moravel
