// The cell's layout: which organelle opens which module, where the free-standing organelles
// sit, where their copies are scattered, and where each study module flies the camera.
#include "explorer/cell_model/cell_frame.h"
#include "explorer/cell_model/cell_model.h"
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "platform/render/noise.h"

#include <algorithm>
#include <utility>

namespace moravel {
namespace {

struct Sphere {
    glm::vec3 centre;
    float radius;
};

// Space already taken, so that copies neither overlap organelles nor sit inside a collider
// where a tap would find the wrong organelle.
class Occupancy {
public:
    void Take(const Sphere& s) { taken_.push_back(s); }
    bool Free(const Sphere& s, float gap) const {
        for (const auto& t : taken_)
            if (glm::distance(t.centre, s.centre) < t.radius + s.radius + gap) return false;
        return true;
    }

private:
    std::vector<Sphere> taken_;
};

Sphere CellSpaceSphere(const OrganelleEntry& e) {
    const PickShape& c = e.collider;
    const float r = c.kind == PickShape::Kind::Sphere ? c.radius : glm::length(c.size) * 0.5f;
    const glm::vec3 k = e.placement.scale;
    return {glm::vec3(e.placement.Matrix() * glm::vec4(c.center, 1.0f)), r * std::max({k.x, k.y, k.z})};
}

struct Scatter {
    std::string name;
    ORGANELA kind;
    std::vector<OrganellePart> parts;
    int count;
    float radius;      // of one copy, before scaling
    glm::vec3 around;  // copies fall within `spread` of this point
    float spread;
    float minScale, maxScale;
    float gap;  // clearance to everything else
};

InstanceGroup Place(const Scatter& s, Occupancy& space, const CellFrame& frame, std::uint32_t seed) {
    InstanceGroup g{s.name, s.kind, s.parts, {}};
    for (std::uint32_t i = 0; static_cast<int>(g.placements.size()) < s.count && i < 20000; ++i) {
        auto h = [&](std::uint32_t k) { return mv::HashUnit(seed, i * 8 + k); };
        const glm::vec3 offset = (glm::vec3(h(0), h(1), h(2)) * 2.0f - 1.0f) * s.spread;
        if (glm::length(offset) > s.spread) continue;
        const float scale = s.minScale + (s.maxScale - s.minScale) * h(3);
        const Sphere here{s.around + offset, s.radius * scale};
        if (!frame.InsideMembrane(here.centre, here.radius + 0.15f) || !space.Free(here, s.gap)) continue;
        space.Take(here);
        g.placements.push_back({here.centre, glm::vec3(h(4), h(5), h(6)) * 360.0f, glm::vec3(scale)});
    }
    return g;
}

struct Identity {
    ORGANELA id;
    MODULE module;
};

// Peroxisomes are taught with the lysosomes, the cytoskeleton with the centrioles.
constexpr Identity kIdentities[] = {
    {ORGANELA::MITOCONDRIA, MITOCHONDIA},
    {ORGANELA::COMPLEXO_GOLGI, GOLGI},
    {ORGANELA::RETICULO_LISO, SMOOTHRETICULUM},
    {ORGANELA::RETICULO_RUGOSO, ROUGHRETICULUM},
    {ORGANELA::CENTRIOLO, CENTRIOLES},
    {ORGANELA::RIBOSSOMO, RIBOSSOMES},
    {ORGANELA::LISSOSOMO, LYSOSOMES},
    {ORGANELA::PEROXISSOMO, LYSOSOMES},
    {ORGANELA::CITOESQUELETO, CENTRIOLES},
    {ORGANELA::MEMBRANA_PLASMATICA, MEMBRANES},
    {ORGANELA::NUCLEO, NUCLEUS},
    {ORGANELA::NUCLEOLO, NUCLEUS},
    {ORGANELA::CROMOSSOMO, CYCLE},
};

// Where each study module flies. The cell surface and signalling happen at the plasma
// membrane; the cell cycle goes to the nucleus, whose half button shows the chromosomes
// (hidden until then, so flying to them would show nothing).
constexpr std::pair<MODULE, ORGANELA> kStandard[] = {
    {MEMBRANES, ORGANELA::MEMBRANA_PLASMATICA},
    {CENTRIOLES, ORGANELA::CENTRIOLO},
    {SURFACE, ORGANELA::MEMBRANA_PLASMATICA},
    {NUCLEUS, ORGANELA::NUCLEO},
    {RIBOSSOMES, ORGANELA::RIBOSSOMO},
    {SMOOTHRETICULUM, ORGANELA::RETICULO_LISO},
    {ROUGHRETICULUM, ORGANELA::RETICULO_RUGOSO},
    {GOLGI, ORGANELA::COMPLEXO_GOLGI},
    {LYSOSOMES, ORGANELA::LISSOSOMO},
    {MITOCHONDIA, ORGANELA::MITOCONDRIA},
    {CYCLE, ORGANELA::NUCLEO},
    {SIGN, ORGANELA::MEMBRANA_PLASMATICA},
};

// Free-standing organelles, in cell space, clear of the nucleus, the ER and the centrosome.
constexpr glm::vec3 kMitochondrionAt{-5.6f, 2.6f, -2.8f};
constexpr glm::vec3 kGolgiAt{-0.6f, 2.4f, 4.6f};
constexpr glm::vec3 kPolysomeAt{-4.8f, -3.6f, -2.4f};
constexpr glm::vec3 kLysosomeAt{-3.8f, -2.8f, 5.2f};
constexpr glm::vec3 kPeroxisomeAt{3.6f, -4.2f, 3.2f};

OrganelleEntry Build(ORGANELA id, const CellFrame& f) {
    switch (id) {
        case ORGANELA::MITOCONDRIA: {
            const Placement at{kMitochondrionAt, {10.0f, 30.0f, 15.0f}};
            OrganelleEntry e = BuildMitochondrion(ViewFromIn(at.rotation));
            e.placement = at;
            return e;
        }
        case ORGANELA::COMPLEXO_GOLGI: {
            // The concave cis face (local -y) looks back to the nucleus and the ER; the stack
            // stands across the view of a focus flight, so the half model shows it in section.
            const glm::vec3 away = kGolgiAt - f.nucleusCentre;
            const Placement at{kGolgiAt, EulerTowards({away.x, away.y, 0.0f})};
            OrganelleEntry e = BuildGolgi(ViewFromIn(at.rotation));
            e.placement = at;
            return e;
        }
        case ORGANELA::RETICULO_LISO: return BuildSmoothEr(f);
        case ORGANELA::RETICULO_RUGOSO: return BuildRoughEr(f);
        case ORGANELA::CENTRIOLO: return BuildCentrioles(f);
        case ORGANELA::RIBOSSOMO: {
            OrganelleEntry e = BuildPolysome();
            e.placement = {kPolysomeAt, {0.0f, 60.0f, 20.0f}};
            return e;
        }
        case ORGANELA::LISSOSOMO: {
            OrganelleEntry e = BuildLysosome();
            e.placement.position = kLysosomeAt;
            return e;
        }
        case ORGANELA::PEROXISSOMO: {
            OrganelleEntry e = BuildPeroxisome();
            e.placement.position = kPeroxisomeAt;
            return e;
        }
        case ORGANELA::CITOESQUELETO: return BuildCytoskeleton(f);
        case ORGANELA::MEMBRANA_PLASMATICA: return BuildPlasmaMembrane(f);
        case ORGANELA::NUCLEO: return BuildNucleus(f);
        case ORGANELA::NUCLEOLO: return BuildNucleolus(f);
        case ORGANELA::CROMOSSOMO: return BuildChromosomes(f);
        case ORGANELA::NONE: break;
    }
    return {};
}

}  // namespace

CellModel BuildCellModel() {
    const CellFrame& frame = kCellFrame;
    CellModel cell;
    Occupancy space;
    for (const auto& [id, module] : kIdentities) {
        OrganelleEntry e = Build(id, frame);
        e.id = id;
        e.objectName = OrganelleName(id);
        e.idModule = module;
        // Folds and pockets darken where they teach: ridges under the mitochondrion's outer
        // membrane, stacked cisternae, ER sheets and tubules, the inside of the cut nucleus.
        // (The cut mitochondrion's section reads by colour; shading would hide its matrix.)
        switch (id) {
            case ORGANELA::MITOCONDRIA:
            case ORGANELA::RETICULO_RUGOSO:
            case ORGANELA::RETICULO_LISO: BakeOcclusion(e.parts); break;
            case ORGANELA::COMPLEXO_GOLGI:
                BakeOcclusion(e.parts);
                BakeOcclusion(e.halfParts);
                break;
            case ORGANELA::NUCLEO: BakeOcclusion(e.halfParts); break;
            default: break;
        }
        // The membrane holds everything; the rest must not overlap.
        if (id != ORGANELA::MEMBRANA_PLASMATICA) space.Take(CellSpaceSphere(e));
        cell.organelles.push_back(std::move(e));
    }
    cell.standardOrganeles.fill(ORGANELA::NONE);
    for (const auto& [module, id] : kStandard) cell.standardOrganeles[module] = id;

    auto copiesOf = [&](ORGANELA id) { return cell.Find(id)->parts; };
    const glm::vec3 centre(0.0f);
    const float anywhere = frame.membraneRadii.x;
    const std::vector<Scatter> scatters = {
        {"mitochondria", ORGANELA::MITOCONDRIA, copiesOf(ORGANELA::MITOCONDRIA), 5, 1.3f, centre, anywhere, 0.8f, 1.1f,
         0.3f},
        {"golgiVesicles", ORGANELA::COMPLEXO_GOLGI, GolgiVesicleParts(), 14, 0.09f, kGolgiAt, 2.6f, 0.9f, 1.2f, 0.1f},
        {"lysosomes", ORGANELA::LISSOSOMO, copiesOf(ORGANELA::LISSOSOMO), 6, 0.4f, centre, anywhere, 0.75f, 1.3f, 0.3f},
        {"peroxisomes", ORGANELA::PEROXISSOMO, copiesOf(ORGANELA::PEROXISSOMO), 6, 0.35f, centre, anywhere, 0.8f, 1.2f,
         0.3f},
        {"freeRibosomes", ORGANELA::RIBOSSOMO, FreeRibosomeParts(), 220, 0.12f, centre, anywhere, 0.9f, 1.1f, 0.05f},
    };
    std::uint32_t seed = 1001;
    for (const auto& s : scatters) cell.instances.push_back(Place(s, space, frame, seed++));
    return cell;
}

}  // namespace moravel
