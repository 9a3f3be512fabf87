// The explorer's 3D scene: the orbit rig with the main camera and pivot, and the procedural
// cell turned into objects named after their ORGANELA member, each organelle with its
// focus component, collider, paired half model and measures.
#include "course/manager_cell.h"
#include "explorer/billboard.h"
#include "explorer/cell_model/cell_model.h"
#include "explorer/cell_model/cell_motion.h"
#include "explorer/cell_model/living_cell.h"
#include "explorer/cell_model/palette.h"
#include "explorer/focus_organele.h"
#include "explorer/measure_label.h"
#include "explorer/membrane_collider.h"
#include "explorer/mouse_look_y.h"
#include "explorer/mouse_orbit.h"
#include "explorer/renderer_switch.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/text_mesh.h"
#include "scenes/explorer/parts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace moravel {

namespace {

// The rig starts outside the membrane with the whole cell in view, the mitochondrion in the
// right part of the view (presses left of the plate's limit hold the rig until the first
// HideInfo, so the usual first tap must land to the right).
constexpr glm::vec3 kRigStart{2.0f, 2.0f, 24.0f};
// The half turn about y faces the rig from z = 24 back towards the origin, where BuildOrbitRig
// leaves the pivot. The 4 degree pitch drops about 1.7 units over that distance, nearly the rig's
// height of 2.
constexpr glm::vec3 kRigStartAngles{4.0f, 180.0f, 0.0f};
constexpr glm::vec4 kBackground{0.04f, 0.07f, 0.15f, 1.0f};
constexpr glm::vec4 kRulerColour{1.0f, 0.85f, 0.25f, 1.0f};
constexpr glm::vec4 kPlateColour{0.07f, 0.09f, 0.20f, 0.88f};
constexpr int kLabelFontSize = 32;

// Writes the local transform, so for an object made at the scene's root the placement is its place
// in the world, and for a child it is relative to the parent.
void Place(mv::GameObject& o, const Placement& p) {
    o.transform.localPosition = p.position;
    o.transform.setLocalEulerAngles(p.rotation);
    o.transform.localScale = p.scale;
}

void AddParts(mv::GameObject& owner, const std::vector<OrganellePart>& parts) {
    for (const auto& part : parts) {
        auto& child = owner.CreateChild(part.name);
        Place(child, part.local);
        // The material is made anew for each child while the mesh comes from the part, so copies
        // built from the same parts can be tinted apart.
        auto material = std::make_shared<mv::Material>(part.color);
        material->rim = part.rim;
        material->specular = part.specular;
        material->twoSided = part.twoSided;
        child.AddComponent<mv::MeshRenderer>(part.mesh, std::move(material))->lods = part.lods;
    }
}

void AddCollider(mv::GameObject& o, const PickShape& shape, bool enclosesTheCell) {
    if (shape.kind == PickShape::Kind::Sphere) {
        // Both branches meet in a SphereCollider pointer, so MembraneCollider has to stay derived
        // from it. A box shape ignores enclosesTheCell.
        auto* c = enclosesTheCell ? o.AddComponent<MembraneCollider>() : o.AddComponent<mv::SphereCollider>();
        c->center = shape.center;
        c->radius = shape.radius;
    } else {
        auto* c = o.AddComponent<mv::BoxCollider>();
        c->center = shape.center;
        c->size = shape.size;
    }
}

// A ruler from start to end with end ticks, and its true size on a plate facing the camera.
// Sizes follow the organelle's framing distance so the label reads the same for every one.
mv::GameObject& AddMeasure(mv::Engine& engine, const OrganelleEntry& e, const Measure& m, int index, int language) {
    // An object of its own with the organelle's placement, not a child of it: the whole and the
    // half model share these measures, and deactivating the whole must not take them along.
    auto& root = engine.scenes().CreateObject(e.objectName + "_measure[" + std::to_string(index) + "]");
    Place(root, e.placement);
    // Labels are sized in local units, so the largest scale axis is divided out. With initialDist
    // 10 and scale 2, labelHeight is 0.055 * 10 / 2 = 0.275 local, which is 0.55 in the world, or
    // 5.5% of the framing distance.
    const float worldPerLocal = std::max({e.placement.scale.x, e.placement.scale.y, e.placement.scale.z});
    const float labelHeight = 0.055f * e.initialDist / worldPerLocal;  // local units
    const glm::vec3 along = m.end - m.start;
    const float length = glm::length(along);
    // 2% of the length, but no thinner than 8% of the label height, so a short ruler stays
    // visible. For length 1 and labelHeight 0.275 the floor wins: 0.022 against 0.02.
    const float thick = std::max(length * 0.02f, labelHeight * 0.08f);

    auto& bar = root.CreateChild("ruler");
    bar.transform.localPosition = (m.start + m.end) * 0.5f;
    // Turns the x axis, along which the ruler mesh is built, onto the measured direction. The 1e-6
    // floor keeps a measure whose ends coincide from dividing by zero.
    bar.transform.localRotation = glm::quat(glm::vec3(1, 0, 0), along / std::max(length, 1e-6f));
    mv::Mesh ruler = mv::Box({length, thick, thick});
    // The bar is centred on its own origin, so the ticks sit at plus and minus half the length.
    // They are merged into the bar's mesh, and the ruler needs one renderer.
    for (float end : {-0.5f, 0.5f})
        mv::Append(ruler, mv::Transformed(mv::Box({thick, thick * 8, thick}),
                                          glm::translate(glm::mat4(1.0f), {end * length, 0, 0})));
    auto rulerMesh = std::make_shared<const mv::Mesh>(std::move(ruler));
    bar.AddComponent<mv::MeshRenderer>(rulerMesh, std::make_shared<mv::Material>(kRulerColour));

    auto& label = root.CreateChild("label");
    // The label goes on the ruler's outer side, away from the organelle's centre, so the
    // body does not hide it.
    glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1)) + glm::vec3(0, 1e-4f, 0));
    // The tiny y added above gives a ruler along z, whose cross product is zero, a direction to
    // normalize. The flip then compares with the ruler's middle: along +x at y = 1 the cross
    // product points down, the dot product is negative and the label goes up; at y = -1 it stays
    // down.
    if (glm::dot(side, bar.transform.localPosition) < 0.0f) side = -side;
    label.transform.localPosition = bar.transform.localPosition + side * labelHeight * 1.6f;
    label.AddComponent<Billboard>();
    auto* place = label.AddComponent<MeasureLabel>();
    place->start = m.start;
    place->end = m.end;
    place->side = side;
    // The same 1.6 label heights as the starting offset above; change both together, or the
    // label's first place and the component's gap disagree.
    place->gap = labelHeight * 1.6f;
    place->designDistance = e.initialDist;
    auto* text = label.AddComponent<mv::TextMesh>();
    text->text = m.Label(language);
    text->fontSize = kLabelFontSize;
    // Font size times character size equals labelHeight, so changing kLabelFontSize leaves the
    // label's size in the scene as it is.
    text->characterSize = labelHeight / kLabelFontSize;
    // An estimate, not a measurement: 0.62 of the label height per character plus one height of
    // margin. Six characters give 4.72 label heights.
    const float plateWidth = labelHeight * (0.62f * static_cast<float>(text->text.size()) + 1.0f);
    place->halfWidth = plateWidth * 0.5f;
    auto& plate = label.CreateChild("plate");
    // The small step along z keeps the plate and the letters out of one plane, where they would
    // flicker through each other.
    plate.transform.localPosition = {0.0f, 0.0f, labelHeight * 0.05f};
    plate.transform.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    plate.AddComponent<mv::MeshRenderer>(
        std::make_shared<const mv::Mesh>(mv::Plane({plateWidth, labelHeight * 1.7f}, 1, 1)),
        std::make_shared<mv::Material>(kPlateColour));
    // Comes last, once the ruler, text and plate exist. The measure starts hidden through its
    // renderers while its objects stay active.
    SetRenderersShown(root, false);
    return root;
}

// The name and parts are passed separately from the entry because the whole and the half model are
// both built here from one entry, and so stand in the same place.
mv::GameObject& AddModel(mv::Engine& engine, const OrganelleEntry& e, const std::string& name,
                         const std::vector<OrganellePart>& parts, const PickShape& collider) {
    auto& o = engine.scenes().CreateObject(name);
    Place(o, e.placement);
    AddParts(o, parts);
    AddCollider(o, collider, e.id == ORGANELA::MEMBRANA_PLASMATICA);
    return o;
}

// Sets what the whole and the half model have in common. BuildCellObjects adds what differs or
// links them: isHalf, otherModel, the measures and the chromosomes.
FocusOrganele& AddFocus(ExplorerBuild& b, const OrganelleEntry& e, mv::GameObject& o) {
    auto* focus = o.AddComponent<FocusOrganele>();
    focus->manager = b.cell.ref<ManagerCell>();
    focus->MouseOrbitScript = b.orbit.ref<MouseOrbit>();
    focus->initialDist = e.initialDist;
    focus->id = e.id;
    focus->idModule = e.idModule;
    return *focus;
}

// The copies get neither collider nor focus component. Their names, the group's name with the
// index in brackets, are what AddLivingCell looks up, so the two must keep the same pattern.
void AddCopies(mv::Engine& engine, const InstanceGroup& group) {
    auto& root = engine.scenes().CreateObject(group.name);
    for (std::size_t i = 0; i < group.placements.size(); ++i) {
        auto& copy = root.CreateChild(group.name + "[" + std::to_string(i) + "]");
        Place(copy, group.placements[i]);
        AddParts(copy, group.parts);
    }
}

// The moving parts of the living cell: small shared meshes (drawn instanced) on objects the
// LivingCell component places every frame; the scattered mitochondria drift about their
// places. None has a collider, so taps still find the organelles.
void AddLivingCell(mv::Engine& engine, const CellModel& model) {
    auto& root = engine.scenes().CreateObject("livingCell");
    auto* life = root.AddComponent<LivingCell>();
    // The plan comes first: its list sizes decide how many objects are made below.
    life->plan = PlanCellMotion(model);
    auto shared = [](mv::Mesh m) { return std::make_shared<const mv::Mesh>(std::move(m)); };
    const mv::MeshPtr vesicle = shared(mv::IcoSphere(0.07f, 2));
    mv::Mesh motorShape =
        mv::Transformed(mv::IcoSphere(0.045f, 1), glm::translate(glm::mat4(1.0f), {-0.04f, 0.05f, 0}));
    // The three spheres become one mesh, so a motor is a single object with a single renderer.
    mv::Append(motorShape,
               mv::Transformed(mv::IcoSphere(0.045f, 1), glm::translate(glm::mat4(1.0f), {0.04f, 0.0f, 0})));
    mv::Append(motorShape, mv::Transformed(mv::IcoSphere(0.08f, 2), glm::translate(glm::mat4(1.0f), {0.0f, 0.16f, 0})));
    const mv::MeshPtr motor = shared(std::move(motorShape));
    const mv::MeshPtr particle = shared(mv::IcoSphere(0.03f, 1));
    auto add = [&](const std::string& name, const mv::MeshPtr& mesh, const glm::vec4& colour) {
        auto& o = root.CreateChild(name);
        o.AddComponent<mv::MeshRenderer>(mesh, std::make_shared<mv::Material>(colour));
        return o.ref();
    };
    // Two vesicles per planned route, so three routes give six objects, numbered 0 to 5. Motors
    // and particles below get one object per plan entry.
    for (std::size_t i = 0; i < life->plan.toGolgi.size() * 2; ++i)
        life->toGolgi.push_back(add("toGolgi[" + std::to_string(i) + "]", vesicle, palette::kGolgiCis));
    for (std::size_t i = 0; i < life->plan.toMembrane.size() * 2; ++i)
        life->toMembrane.push_back(add("toMembrane[" + std::to_string(i) + "]", vesicle, palette::kGolgiVesicle));
    for (std::size_t i = 0; i < life->plan.motorTracks.size(); ++i)
        life->motors.push_back(add("motor[" + std::to_string(i) + "]", motor, palette::kMotor));
    for (std::size_t i = 0; i < life->plan.particles.size(); ++i)
        life->particles.push_back(add("particle[" + std::to_string(i) + "]", particle, palette::kCytoplasmParticle));
    for (const auto& group : model.instances) {
        if (group.kind != ORGANELA::MITOCONDRIA) continue;
        // The copies must already be in the scene, hence the call after BuildCellGeometry. A copy
        // that is not found is skipped; the others keep their original placement as the place to
        // drift about.
        for (std::size_t i = 0; i < group.placements.size(); ++i)
            if (auto* copy = engine.scenes().Find(group.name + "[" + std::to_string(i) + "]"))
                life->drifters.push_back({copy->ref(), group.placements[i]});
    }
}

}  // namespace

// The camera is a child of the rig: MouseOrbit sits on the rig and MouseLookY on the camera,
// linked to the orbit. The new camera is handed back through the reference parameter.
MouseOrbit& BuildOrbitRig(mv::Engine& engine, ManagerCell& cell, mv::Camera*& camera) {
    auto& scenes = engine.scenes();
    auto& pivot = scenes.CreateObject("target");
    auto& rig = scenes.CreateObject("mouseOrbit");
    rig.tag = "Player";
    rig.transform.localPosition = kRigStart;
    rig.transform.setLocalEulerAngles(kRigStartAngles);
    auto& eye = rig.CreateChild("Main Camera");
    eye.tag = "MainCamera";
    camera = eye.AddComponent<mv::Camera>();
    camera->clearFlags = mv::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    camera->nearClipPlane = 0.01f;
    auto* orbit = rig.AddComponent<MouseOrbit>();
    orbit->manager = cell.ref<ManagerCell>();
    orbit->target = pivot.ref();
    eye.AddComponent<MouseLookY>()->MouseOrbitScript = orbit->ref<MouseOrbit>();
    return *orbit;
}

// Builds shapes without any link to the controller. The results point into model.organelles, so
// the model must outlive them and its list must not change meanwhile.
std::vector<CellGeometry> BuildCellGeometry(mv::Engine& engine, const CellModel& model, int language) {
    std::vector<CellGeometry> built;
    for (const auto& e : model.organelles) {
        CellGeometry g{&e, &AddModel(engine, e, e.objectName, e.parts, e.collider), nullptr, {}};
        for (std::size_t i = 0; i < e.measures.size(); ++i)
            g.measures.push_back(AddMeasure(engine, e, e.measures[i], static_cast<int>(i), language).ref());
        if (!e.halfParts.empty()) {
            g.half = &AddModel(engine, e, e.halfObjectName(), e.halfParts, e.halfCollider);
            SetRenderersShown(*g.half, false);
            // Hiding the renderers does not stop picking, so the colliders go off too; otherwise
            // the unseen half would take taps meant for the whole model in the same place.
            for (auto* collider : g.half->GetComponents<mv::Collider>()) collider->enabled = false;
        }
        built.push_back(std::move(g));
    }
    for (const auto& group : model.instances) AddCopies(engine, group);
    return built;
}

// Geometry first, then the living cell that looks up its copies, then the focus components and
// their links. The result is indexed by ORGANELA value, with an empty reference where the model
// has no entry.
std::vector<mv::Ref<FocusOrganele>> BuildCellObjects(ExplorerBuild& b) {
    const CellModel model = BuildCellModel();
    std::vector<mv::Ref<FocusOrganele>> byId(kOrganelleCount);
    const std::vector<CellGeometry> geometry = BuildCellGeometry(b.engine, model, b.language);
    AddLivingCell(b.engine, model);
    for (auto& g : geometry) {
        const OrganelleEntry& e = *g.entry;
        FocusOrganele& whole = AddFocus(b, e, *g.whole);
        byId[static_cast<int>(e.id)] = whole.ref<FocusOrganele>();
        whole.measureObjects = g.measures;
        if (g.half) {
            FocusOrganele& half = AddFocus(b, e, *g.half);
            half.isHalf = true;
            half.measureObjects = whole.measureObjects;
            // The two models refer to each other, so either one can reach its counterpart; without
            // half parts, otherModel stays unset.
            half.otherModel = whole.ref<FocusOrganele>();
            whole.otherModel = half.ref<FocusOrganele>();
        }
        // Done after the components are added and linked. The references in byId still lead to an
        // inactive organelle, so the links below need no search by name.
        if (!e.startsActive) g.whole->SetActive(false);
    }
    // Runs after the loop because the chromosomes' entry may come later in the list than the
    // nucleus. The half nucleus gets the same link as the whole one.
    if (auto* nucleus = byId[static_cast<int>(ORGANELA::NUCLEO)].get()) {
        auto chromosomes = byId[static_cast<int>(model.chromossomesFromNucleous)];
        if (chromosomes) {
            nucleus->chromossomesFromNucleous = chromosomes->gameObject().ref();
            if (auto* half = nucleus->otherModel.get())
                half->chromossomesFromNucleous = nucleus->chromossomesFromNucleous;
        }
    }
    // Sized to the module count before filling, so a module whose organelle was not built keeps an
    // empty reference at its own index.
    b.orbit.standardOrganeles.assign(kModuleCount, {});
    for (int m = 0; m < kModuleCount; ++m)
        b.orbit.standardOrganeles[m] = byId[static_cast<int>(model.standardOrganeles[m])];
    return byId;
}

}  // namespace moravel
