// The procedural animal cell of the cell scene, as plain data: one entry per organelle
// (named after its ORGANELA member), the paired half-cut models, decorative copies, and the
// organelle each study module flies to. The cell scene builder turns it into objects.
//
// Scene units are roughly micrometres for the large parts (the cell is about 20 units
// across, the nucleus 6); small parts are enlarged to stay visible, so each measure carries
// the true size as its label.
#pragma once

#include "platform/render/mesh.h"
#include "shell/course_model.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace moravel {

struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees, the engine's order (about z, then x, then y)
    glm::vec3 scale{1.0f};

    glm::mat4 Matrix() const;
};

struct OrganellePart {
    std::string name;
    mv::MeshPtr mesh;
    Placement local;        // in the organelle's own space
    glm::vec4 color{1.0f};  // rgba; membranes are translucent (alpha < 1)
    // How the surface takes the light: translucent membranes get a rim that makes them read
    // as shells, and are drawn from inside too; wet membranes a gentle highlight.
    float rim = 0.0f;
    float specular = 0.0f;
    bool twoSided = false;
    // Coarser meshes drawn while the part looks small (many small copies stay cheap).
    std::vector<mv::MeshLod> lods;
};

// Collider in the organelle's own space.
struct PickShape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.5f;   // Sphere
    glm::vec3 size{1.0f};  // Box: full extents along the local axes

    bool Contains(const glm::vec3& p) const;
    float SmallestExtent() const;  // diameter of a sphere, shortest side of a box
};

enum class MeasureUnit { Nanometre, Micrometre };

// A ruler drawn beside the organelle; its length is the model's, its label the true size.
struct Measure {
    glm::vec3 start{0.0f};  // organelle space
    glm::vec3 end{0.0f};
    double value = 0.0;
    MeasureUnit unit = MeasureUnit::Micrometre;

    // "0.5 µm" in English, "0,5 µm" in Portuguese and Spanish (language code 0, 1, 2).
    std::string Label(int language) const;
};

struct OrganelleEntry {
    ORGANELA id = ORGANELA::NONE;
    std::string objectName;  // OrganelleName(id)
    MODULE idModule = NONE;  // module a tap on it opens
    Placement placement;     // in the cell
    std::vector<OrganellePart> parts;
    PickShape collider;
    // The paired half-cut model, drawn in the whole model's place; none when empty.
    std::vector<OrganellePart> halfParts;
    PickShape halfCollider;
    float initialDist = 10.0f;  // orbit radius that frames it in a 60° vertical field of view
    std::vector<Measure> measures;
    bool startsActive = true;

    std::string halfObjectName() const { return objectName + "_half"; }
};

// Decorative copies of an organelle sharing one set of meshes.
struct InstanceGroup {
    std::string name;
    ORGANELA kind = ORGANELA::NONE;  // the organelle they are copies of
    std::vector<OrganellePart> parts;
    std::vector<Placement> placements;  // in the cell
};

struct CellModel {
    std::vector<OrganelleEntry> organelles;  // ORGANELA 1..13, in enumeration order
    std::vector<InstanceGroup> instances;
    // By MODULE value: the organelle the course menu flies to; NONE where there is none.
    std::array<ORGANELA, kModuleCount> standardOrganeles{};
    // The entry the nucleus's half button shows and hides.
    ORGANELA chromossomesFromNucleous = ORGANELA::CROMOSSOMO;

    const OrganelleEntry* Find(ORGANELA id) const;
    // Every mesh the model holds (copies share theirs): whole and half models, the copies'
    // meshes and every stand-in.
    std::size_t TriangleCount() const;
    // What the overview draws when the scene starts: active whole models and every copy, as
    // their coarsest stand-ins.
    std::size_t ShownTriangleCount() const;
};

// The same cell on every call.
CellModel BuildCellModel();

}  // namespace moravel
