// The missions' 3D sets: the whole cell from the cell model's generators, a replication
// fork with its enzymes, and a cell in metaphase with its spindle.
#include "explorer/cell_model/cell_model.h"
#include "explorer/membrane_collider.h"
#include "missions/key_targets.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "scenes/missions/parts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace moravel {

namespace {

void Place(mv::GameObject& o, const Placement& p) {
    o.transform.localPosition = p.position;
    o.transform.setLocalEulerAngles(p.rotation);
    o.transform.localScale = p.scale;
}

void AddParts(mv::GameObject& owner, const std::vector<OrganellePart>& parts) {
    for (const auto& part : parts) {
        auto& child = owner.CreateChild(owner.name + "." + part.name);
        Place(child, part.local);
        child.AddComponent<mv::MeshRenderer>(part.mesh, std::make_shared<mv::Material>(part.color));
    }
}

mv::GameObject& Solid(mv::GameObject& parent, const std::string& name, mv::Mesh mesh, glm::vec4 colour,
                      glm::vec3 at = {}) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(mesh)),
                                     std::make_shared<mv::Material>(colour));
    return o;
}

// A strand of the double helix between x0 and x1, at the helix's phase.
std::vector<glm::vec3> HelixStrand(float x0, float x1, glm::vec2 centre, float radius, float phase) {
    std::vector<glm::vec3> points;
    int n = std::max(2, static_cast<int>(std::abs(x1 - x0) * 6.0f));
    for (int i = 0; i <= n; ++i) {
        float x = x0 + (x1 - x0) * i / n;
        float a = x * 1.6f + phase;
        points.push_back({x, centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

constexpr glm::vec4 kTemplate{0.25f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kNewStrand{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kPrimer{0.85f, 0.15f, 0.25f, 1.0f};

}  // namespace

glm::vec3 ForwardOf(glm::vec3 eulerDegrees) { return mv::Euler(eulerDegrees) * glm::vec3(0, 0, 1); }

mv::GameObject& BuildWholeCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale) {
    const CellModel model = BuildCellModel();
    auto& root = engine.scenes().CreateObject(name);
    root.transform.localPosition = position;
    root.transform.localScale = glm::vec3(scale);
    for (const auto& e : model.organelles) {
        if (!e.startsActive) continue;
        // Named after its organelle, as in the cell scene: one whole cell per mission scene.
        auto& o = root.CreateChild(e.objectName);
        Place(o, e.placement);
        AddParts(o, e.parts);
        // Every organelle can be picked; the mission turns on the colliders of its tap steps.
        mv::Collider* c = nullptr;
        if (e.collider.kind == PickShape::Kind::Sphere) {
            auto* sphere = e.id == ORGANELA::MEMBRANA_PLASMATICA ? o.AddComponent<MembraneCollider>()
                                                                 : o.AddComponent<mv::SphereCollider>();
            sphere->radius = e.collider.radius;
            c = sphere;
        } else {
            auto* box = o.AddComponent<mv::BoxCollider>();
            box->size = e.collider.size;
            c = box;
        }
        c->center = e.collider.center;
        c->enabled = false;
        // The keyboard reaches it as the pointer does: as itself where the mission turns its
        // collider on, else as the wrong-click area a tap on it would meet.
        o.AddComponent<KeyTarget>()->standsIn = true;
    }
    for (const auto& group : model.instances) {
        auto& copies = root.CreateChild(name + "." + group.name);
        for (std::size_t i = 0; i < group.placements.size(); ++i) {
            auto& copy = copies.CreateChild(copies.name + "[" + std::to_string(i) + "]");
            Place(copy, group.placements[i]);
            AddParts(copy, group.parts);
        }
    }
    return root;
}

mv::GameObject& BuildReplicationFork(mv::Engine& engine, const std::string& name, glm::vec3 position,
                                     glm::quat rotation) {
    auto& root = engine.scenes().CreateObject(name);
    root.transform.localPosition = position;
    root.transform.localRotation = rotation;
    auto radius = mv::ConstantRadius(0.12f);
    // Parental duplex on the left, opened at the fork (x = 0) into two templates.
    for (float phase : {0.0f, 3.14159f})
        Solid(root, name + ".parental",
              mv::Tube(HelixStrand(-9.0f, 0.0f, {0, 0}, 0.5f, phase), radius, 8, mv::TubeEnds::Capped), kTemplate);
    auto& leadingTemplate =
        Solid(root, name + ".leadingTemplate",
              mv::Tube(HelixStrand(0.0f, 8.0f, {1.6f, 0}, 0.12f, 0.0f), radius, 8, mv::TubeEnds::Capped), kTemplate);
    leadingTemplate.transform.localRotation = mv::Euler(0, 0, 10);
    Solid(root, name + ".laggingTemplate",
          mv::Tube(HelixStrand(0.0f, 8.0f, {-1.6f, 0}, 0.12f, 1.0f), radius, 8, mv::TubeEnds::Capped), kTemplate)
        .transform.localRotation = mv::Euler(0, 0, -10);
    // Leading strand: one continuous new strand beside its template.
    auto& leading =
        Solid(root, "leadingStrand",
              mv::Tube(HelixStrand(1.2f, 7.8f, {2.2f, 0.3f}, 0.1f, 0.5f), radius, 8, mv::TubeEnds::Capped), kNewStrand);
    // Lagging strand: Okazaki fragments, each started by a red primer.
    auto& lagging = root.CreateChild("laggingStrand");
    for (int i = 0; i < 3; ++i) {
        float x0 = 1.5f + i * 2.2f;
        Solid(lagging, "laggingStrand.fragment[" + std::to_string(i) + "]",
              mv::Tube(HelixStrand(x0, x0 + 1.6f, {-2.2f, -0.3f}, 0.1f, 0.5f), radius, 8, mv::TubeEnds::Capped),
              kNewStrand);
        Solid(lagging, "laggingStrand.primer[" + std::to_string(i) + "]",
              mv::Tube(HelixStrand(x0 + 1.6f, x0 + 1.95f, {-2.2f, -0.3f}, 0.1f, 0.5f), mv::ConstantRadius(0.14f), 8,
                       mv::TubeEnds::Capped),
              kPrimer);
    }
    // Enzymes: helicase ring at the fork, topoisomerase ahead of it, polymerases on both
    // strands, primase and ligase on the lagging strand, SSB beads on its template.
    Solid(root, name + ".helicase", mv::Torus(0.75f, 0.28f, 24, 12), {0.55f, 0.85f, 0.35f, 1.0f}, {0.2f, 0, 0})
        .transform.localRotation = mv::Euler(0, 0, 90);
    Solid(root, name + ".topoisomerase", mv::Ellipsoid({0.7f, 0.9f, 0.9f}, 20, 12), {0.75f, 0.45f, 0.85f, 1.0f},
          {-4.0f, 0, 0});
    Solid(root, name + ".polymeraseLeading", mv::Ellipsoid({0.9f, 0.7f, 0.7f}, 20, 12), {0.95f, 0.85f, 0.25f, 1.0f},
          {2.5f, 2.3f, 0.3f});
    Solid(root, name + ".polymeraseLagging", mv::Ellipsoid({0.9f, 0.7f, 0.7f}, 20, 12), {0.95f, 0.85f, 0.25f, 1.0f},
          {6.2f, -2.4f, -0.3f});
    Solid(root, name + ".primase", mv::IcoSphere(0.45f, 2), {0.95f, 0.4f, 0.5f, 1.0f}, {1.0f, -1.9f, 0.4f});
    Solid(root, name + ".ligase", mv::IcoSphere(0.4f, 2), {0.3f, 0.8f, 0.8f, 1.0f}, {3.6f, -2.5f, 0.3f});
    for (int i = 0; i < 4; ++i)
        Solid(root, name + ".ssb[" + std::to_string(i) + "]", mv::IcoSphere(0.2f, 1), {0.85f, 0.85f, 0.9f, 1.0f},
              {1.2f + i * 0.55f, -1.3f - i * 0.1f, 0.25f});
    (void)leading;
    return root;
}

mv::GameObject& BuildMitoticCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale) {
    const CellModel model = BuildCellModel();
    auto& root = engine.scenes().CreateObject(name);
    root.transform.localPosition = position;
    root.transform.localScale = glm::vec3(scale);
    if (const auto* membrane = model.Find(ORGANELA::MEMBRANA_PLASMATICA)) {
        auto& o = root.CreateChild(name + ".membrane");
        o.transform.localScale = membrane->placement.scale;
        AddParts(o, membrane->parts);
    }
    // Chromosomes lined up on the metaphase plate (x = 0), the spindle fanning to the poles.
    const auto* chromosomes = model.Find(ORGANELA::CROMOSSOMO);
    for (int i = 0; i < 5; ++i) {
        auto& c = root.CreateChild(name + ".chromosome[" + std::to_string(i) + "]");
        c.transform.localPosition = {0.0f, -3.2f + i * 1.6f, (i % 2) * 0.8f - 0.4f};
        c.transform.setLocalEulerAngles({0, 90, 0});
        c.transform.localScale = glm::vec3(0.6f);
        if (chromosomes) AddParts(c, chromosomes->parts);
        for (float pole : {-6.0f, 6.0f})
            Solid(root, c.name + ".fibre",
                  mv::Tube({{pole, 0, 0}, c.transform.localPosition}, mv::ConstantRadius(0.05f), 6, mv::TubeEnds::Open),
                  {0.8f, 0.9f, 0.6f, 1.0f});
    }
    if (const auto* centrioles = model.Find(ORGANELA::CENTRIOLO))
        for (float pole : {-6.0f, 6.0f}) {
            auto& c = root.CreateChild(name + ".pole");
            c.transform.localPosition = {pole, 0, 0};
            AddParts(c, centrioles->parts);
        }
    return root;
}

}  // namespace moravel
