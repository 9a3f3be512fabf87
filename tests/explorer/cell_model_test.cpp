/*
 * Checks the built cell model against the rules for picking, framing, cutting and placing its
 * organelles. The suite builds one model up front, and the tests read it through const access,
 * looking organelles up by id. Geometry is measured vertex by vertex: a part's local matrix takes
 * its mesh into organelle space, and the organelle's placement takes that into cell space.
 * Colliders live in organelle space, so points from the cell are brought back through the inverse
 * placement first. One test builds a second model to prove that the result is repeatable.
 */
#include "explorer/cell_model/cell_model.h"
#include "explorer/cell_model/cell_frame.h"
#include "explorer/cell_model/organelle_kit.h"
#include "platform/render/primitives.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace moravel {
namespace {

class CellModelTest : public ::testing::Test {
protected:
    // The model is built once for the whole suite, so a test must not change it: the next one
    // reads the same object.
    static void SetUpTestSuite() { cell_ = new CellModel(BuildCellModel()); }
    static void TearDownTestSuite() { delete cell_; }
    static const CellModel& cell() { return *cell_; }
    static const OrganelleEntry& Entry(ORGANELA id) {
        const OrganelleEntry* e = cell().Find(id);
        // Throwing ends the test with the organelle's name, where returning a reference through a
        // null pointer would be undefined behaviour.
        if (!e) throw std::runtime_error(std::string("missing ") + OrganelleName(id));
        return *e;
    }

private:
    static inline CellModel* cell_ = nullptr;
};

// The fourth component is 1, so translation applies. That is right for points but would be wrong
// for directions such as normals.
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Bounds centre of a part's mesh in organelle space.
glm::vec3 PartCentre(const OrganellePart& part) {
    return Apply(part.local.Matrix(), (part.mesh->boundsMin() + part.mesh->boundsMax()) * 0.5f);
}

// The part's local matrix acts first and the given placement second. Passing the identity
// therefore yields organelle space, and passing the organelle's own placement yields cell space.
template <class F>
void ForEachVertex(const std::vector<OrganellePart>& parts, const glm::mat4& placement, F&& f) {
    for (const auto& part : parts) {
        const glm::mat4 m = placement * part.local.Matrix();
        for (const auto& p : part.mesh->positions) f(Apply(m, p));
    }
}

constexpr float kMinOrbit = 0.01694896f, kMaxOrbit = 324.1257f;

TEST_F(CellModelTest, EveryOrganelleIsThereOnceUnderItsEnumerationName) {
    ASSERT_EQ(cell().organelles.size(), 13u);
    std::map<int, int> seen;
    for (const auto& e : cell().organelles) {
        SCOPED_TRACE(e.objectName);
        ++seen[static_cast<int>(e.id)];
        EXPECT_EQ(e.objectName, OrganelleName(e.id));
        EXPECT_EQ(e.halfObjectName(), e.objectName + "_half");
        EXPECT_GE(e.idModule, kFirstStudyModule);
        EXPECT_LE(e.idModule, kLastStudyModule);
        ASSERT_FALSE(e.parts.empty());
        for (const auto& part : e.parts) {
            ASSERT_TRUE(part.mesh);
            EXPECT_FALSE(part.mesh->indices.empty()) << part.name;
        }
    }
    // The size check alone would accept one organelle twice and another not at all. Counting per
    // id excludes both, since an id that never came up reads as 0 from the map and fails.
    for (int id = 1; id <= 13; ++id) EXPECT_EQ(seen[id], 1) << OrganelleName(static_cast<ORGANELA>(id));
    EXPECT_EQ(Entry(ORGANELA::MITOCONDRIA).idModule, MITOCHONDIA);
    EXPECT_EQ(Entry(ORGANELA::NUCLEO).idModule, NUCLEUS);
    EXPECT_EQ(Entry(ORGANELA::CROMOSSOMO).idModule, CYCLE);
}

TEST_F(CellModelTest, EveryStudyModuleFliesToAVisibleOrganelle) {
    for (int m = 0; m < kModuleCount; ++m) {
        const ORGANELA target = cell().standardOrganeles[m];
        // The table has a slot for every module, also for those outside the study range, and these
        // must hold NONE. A study module added without a target fails just below.
        if (m < kFirstStudyModule || m > kLastStudyModule) {
            EXPECT_EQ(target, ORGANELA::NONE) << "module " << m;
            continue;
        }
        ASSERT_NE(target, ORGANELA::NONE) << "module " << m;
        EXPECT_TRUE(Entry(target).startsActive) << "module " << m << " flies to a hidden organelle";
    }
    // An organelle's own module flies to it, unless it is hidden or a module serves several.
    EXPECT_EQ(cell().standardOrganeles[MITOCHONDIA], ORGANELA::MITOCONDRIA);
    EXPECT_EQ(cell().standardOrganeles[NUCLEUS], ORGANELA::NUCLEO);
    EXPECT_EQ(cell().standardOrganeles[GOLGI], ORGANELA::COMPLEXO_GOLGI);
}

TEST_F(CellModelTest, CollidersHoldTheirMeshesAndStayPickableWhereTheCameraFramesThem) {
    for (const auto& e : cell().organelles) {
        SCOPED_TRACE(e.objectName);
        EXPECT_GE(e.initialDist, kMinOrbit);
        EXPECT_LE(e.initialDist, kMaxOrbit);
        // The whole organelle fits in the 60° view from the framing distance.
        float radius = 0.0f;
        // The radius is taken from the organelle's origin, not from the middle of its mesh, so an
        // off-centre shape counts as larger than its size suggests.
        ForEachVertex(e.parts, glm::mat4(1.0f), [&](const glm::vec3& p) { radius = std::max(radius, glm::length(p)); });
        // A sphere touches the edge of a 60° cone when its radius is the distance times sin 30°,
        // so at distance 10 the radius may be at most 5. The tangent would allow 5.77, and the
        // sphere's sides would stick out of the view.
        EXPECT_LE(radius, e.initialDist * std::sin(glm::radians(30.0f)));
        // 48 dp of a 320 dp tall view at that distance.
        const float pick = 2.0f * e.initialDist * std::tan(glm::radians(30.0f)) * 48.0f / 320.0f;
        // The factor 0.999 leaves room for float rounding when a collider is exactly as large as
        // the pick size.
        EXPECT_GE(e.collider.SmallestExtent(), pick * 0.999f);
        // Only the centre of each part's bounds must lie in the collider; single vertices may
        // stick out. The half model is held against its own collider in the same way.
        for (const auto& part : e.parts) EXPECT_TRUE(e.collider.Contains(PartCentre(part))) << part.name;
        for (const auto& part : e.halfParts)
            EXPECT_TRUE(e.halfCollider.Contains(PartCentre(part))) << "half " << part.name;
        if (!e.halfParts.empty()) {
            EXPECT_GE(e.halfCollider.SmallestExtent(), pick * 0.999f);
        }
    }
}

TEST_F(CellModelTest, HalfModelsKeepOneSideAndShowWhatIsInside) {
    // Each is cut through its centre, lengthwise where it is long, and keeps the side away
    // from where the camera is after the flight, so the section faces the learner.
    const std::pair<ORGANELA, glm::vec3> cuts[] = {
        {ORGANELA::NUCLEO, glm::vec3(0.0f)}, {ORGANELA::MITOCONDRIA, {1, 0, 0}}, {ORGANELA::COMPLEXO_GOLGI, {0, 1, 0}}};
    for (const auto& [id, axis] : cuts) {
        const OrganelleEntry& e = Entry(id);
        SCOPED_TRACE(e.objectName);
        ASSERT_FALSE(e.halfParts.empty());
        const glm::vec3 viewFrom = ViewFromIn(e.placement.rotation);
        const glm::vec3 n = CutFacing(viewFrom, axis);
        // The cut must run along the axis, so its normal is square to it. The nucleus passes a
        // zero axis, which makes this product 0 for whatever normal comes back and leaves the
        // direction to the next check.
        EXPECT_NEAR(glm::dot(n, axis), 0.0f, 1e-4f);
        // For unit vectors, a product above 0.8 keeps the normal within about 37° of the viewing
        // direction.
        EXPECT_GT(glm::dot(n, viewFrom), 0.8f);
        // This finds how far the half model reaches along the normal, towards the viewer. The cut
        // plane goes through the origin, so a vertex on the section gives 0, while 0.5 would mean
        // that material remains on the removed side. Starting from the lowest float keeps negative
        // products comparable.
        float nearest = std::numeric_limits<float>::lowest();
        ForEachVertex(e.halfParts, glm::mat4(1.0f),
                      [&](const glm::vec3& p) { nearest = std::max(nearest, glm::dot(p, n)); });
        EXPECT_LE(nearest, 1e-4f);
    }
    // A part counts only if it still has triangles, so one that kept its name but was cut away
    // entirely is reported as absent.
    auto hasPart = [](const std::vector<OrganellePart>& parts, const std::string& name) {
        for (const auto& p : parts)
            if (p.name == name && !p.mesh->indices.empty()) return true;
        return false;
    };
    for (const char* part : {"outerMembrane", "innerMembrane", "cristae", "matrix", "matrixDna"})
        EXPECT_TRUE(hasPart(Entry(ORGANELA::MITOCONDRIA).halfParts, part)) << part;
    for (const char* part : {"outerMembrane", "innerMembrane", "pores", "lamina", "chromatin"})
        EXPECT_TRUE(hasPart(Entry(ORGANELA::NUCLEO).halfParts, part)) << part;
    EXPECT_TRUE(hasPart(Entry(ORGANELA::COMPLEXO_GOLGI).halfParts, "cisterna[0]"));
    EXPECT_TRUE(hasPart(Entry(ORGANELA::COMPLEXO_GOLGI).halfParts, "cisVesicles"));

    // The nucleus's half button shows the chromosomes: hidden at start, inside the envelope.
    ASSERT_EQ(cell().chromossomesFromNucleous, ORGANELA::CROMOSSOMO);
    const OrganelleEntry& chromosomes = Entry(ORGANELA::CROMOSSOMO);
    EXPECT_FALSE(chromosomes.startsActive);
    const OrganelleEntry& nucleus = Entry(ORGANELA::NUCLEO);
    // The comparison is made in cell space: each vertex goes through its own organelle's placement
    // and is then measured from the nucleus's position. Every vertex has to stay more than 0.18
    // short of the nucleus radius.
    const float inner = kCellFrame.nucleusRadius - 0.18f;
    for (const OrganelleEntry* inside : {&chromosomes, &Entry(ORGANELA::NUCLEOLO)})
        ForEachVertex(inside->parts, inside->placement.Matrix(), [&](const glm::vec3& p) {
            ASSERT_LT(glm::distance(p, nucleus.placement.position), inner) << inside->objectName;
        });
}

TEST_F(CellModelTest, OrganellesStayInsideTheMembraneAndOutOfEachOthersColliders) {
    // The nucleus holds the nucleolus and the chromosomes; the half-cut nucleus exposes them.
    const std::set<std::pair<ORGANELA, ORGANELA>> nested = {{ORGANELA::NUCLEO, ORGANELA::NUCLEOLO},
                                                            {ORGANELA::NUCLEO, ORGANELA::CROMOSSOMO},
                                                            {ORGANELA::NUCLEOLO, ORGANELA::NUCLEO},
                                                            {ORGANELA::CROMOSSOMO, ORGANELA::NUCLEO}};
    for (const auto& e : cell().organelles) {
        if (e.id == ORGANELA::MEMBRANA_PLASMATICA) continue;
        // An assertion inside this lambda leaves only the lambda, so the walk goes on and later
        // vertices are still tested.
        ForEachVertex(e.parts, e.placement.Matrix(),
                      [&](const glm::vec3& p) { ASSERT_TRUE(kCellFrame.InsideMembrane(p, 0.0f)) << e.objectName; });
        for (const auto& other : cell().organelles) {
            // The loops visit each pair in both orders, which is why the nested pairs are listed
            // both ways round. Nucleolus and chromosomes aren't exempt from each other, although
            // both lie in the nucleus.
            if (&other == &e || other.id == ORGANELA::MEMBRANA_PLASMATICA || nested.count({other.id, e.id})) continue;
            // The other collider is expressed in its own organelle's space. With that organelle at
            // x = 5, unrotated and unscaled, a neighbour at x = 7 is tested at local x = 2. Only
            // the neighbour's position is tested, not its mesh.
            const glm::vec3 local = Apply(glm::inverse(other.placement.Matrix()), e.placement.position);
            EXPECT_FALSE(other.collider.Contains(local)) << e.objectName << " sits in " << other.objectName;
        }
    }
    for (const auto& group : cell().instances) {
        SCOPED_TRACE(group.name);
        EXPECT_FALSE(group.placements.empty());
        // Copies are judged by their position alone; the extent of their parts doesn't enter into
        // it.
        for (const auto& at : group.placements) {
            ASSERT_TRUE(kCellFrame.InsideMembrane(at.position, 0.0f));
            for (const auto& e : cell().organelles) {
                if (e.id == ORGANELA::MEMBRANA_PLASMATICA) continue;
                const glm::vec3 local = Apply(glm::inverse(e.placement.Matrix()), at.position);
                ASSERT_FALSE(e.collider.Contains(local)) << "a copy sits in " << e.objectName;
            }
        }
    }
}

TEST_F(CellModelTest, RulersCarryTheTrueSizes) {
    const std::map<ORGANELA, std::set<std::string>> expected = {
        {ORGANELA::MEMBRANA_PLASMATICA, {"20 \u00b5m"}},
        {ORGANELA::NUCLEO, {"6 \u00b5m"}},
        {ORGANELA::NUCLEOLO, {"1.5 \u00b5m"}},
        {ORGANELA::CROMOSSOMO, {"5 \u00b5m"}},
        {ORGANELA::MITOCONDRIA, {"2 \u00b5m", "0.5 \u00b5m"}},
        {ORGANELA::COMPLEXO_GOLGI, {"1 \u00b5m", "0.3 \u00b5m"}},
        {ORGANELA::RETICULO_RUGOSO, {"80 nm"}},
        {ORGANELA::RETICULO_LISO, {"80 nm"}},
        {ORGANELA::RIBOSSOMO, {"20 nm"}},
        {ORGANELA::LISSOSOMO, {"0.5 \u00b5m"}},
        {ORGANELA::PEROXISSOMO, {"0.5 \u00b5m"}},
        {ORGANELA::CENTRIOLO, {"0.4 \u00b5m", "0.2 \u00b5m"}},
        {ORGANELA::CITOESQUELETO, {"25 nm", "7 nm"}},
    };
    for (const auto& [id, labels] : expected) {
        const OrganelleEntry& e = Entry(id);
        // Equal labels merge in the set, so two rulers with the same text count as one. The
        // comparison is exact otherwise: an additional label fails just like a lacking one.
        std::set<std::string> got;
        for (const auto& m : e.measures) {
            got.insert(m.Label(0));
            EXPECT_GT(glm::distance(m.start, m.end), 0.0f) << e.objectName;
        }
        EXPECT_EQ(got, labels) << e.objectName;
    }
    // Language 0 writes a decimal point, 1 and 2 a comma. The table above uses language 0
    // throughout.
    const Measure half{{0, 0, 0}, {1, 0, 0}, 0.5, MeasureUnit::Micrometre};
    EXPECT_EQ(half.Label(0), "0.5 \u00b5m");
    EXPECT_EQ(half.Label(1), "0,5 \u00b5m");
    EXPECT_EQ(half.Label(2), "0,5 \u00b5m");
}

TEST_F(CellModelTest, StaysWithinTheTriangleBudgetAndIsTheSameOnEveryBuild) {
    EXPECT_LE(cell().TriangleCount(), 150000u);
    EXPECT_LE(cell().ShownTriangleCount(), 150000u);
    const CellModel again = BuildCellModel();
    // The lists must be equally long before one index is used for both. The comparisons that
    // follow have no tolerance, so any random choice in the build must repeat exactly from one run
    // to the next.
    ASSERT_EQ(again.organelles.size(), cell().organelles.size());
    for (std::size_t i = 0; i < again.organelles.size(); ++i) {
        const auto &a = again.organelles[i], &b = cell().organelles[i];
        ASSERT_EQ(a.parts.size(), b.parts.size());
        for (std::size_t k = 0; k < a.parts.size(); ++k)
            EXPECT_EQ(mv::ContentHash(*a.parts[k].mesh), mv::ContentHash(*b.parts[k].mesh)) << a.objectName;
        EXPECT_EQ(a.placement.position, b.placement.position);
    }
    ASSERT_EQ(again.instances.size(), cell().instances.size());
    for (std::size_t g = 0; g < again.instances.size(); ++g)
        for (std::size_t k = 0; k < again.instances[g].placements.size(); ++k)
            EXPECT_EQ(again.instances[g].placements[k].position, cell().instances[g].placements[k].position);
}

TEST_F(CellModelTest, MeshesAreWellFormed) {
    // A failed assertion here returns from the lambda only, so the remaining parts are still
    // checked.
    auto check = [](const OrganellePart& part, const std::string& owner) {
        const mv::Mesh& m = *part.mesh;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << owner << " " << part.name;
        // Indices count from 0, so one equal to the number of positions already points past the
        // last vertex.
        for (auto i : m.indices) ASSERT_LT(i, m.positions.size()) << owner << " " << part.name;
        for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << owner << " " << part.name;
        EXPECT_GT(part.color.a, 0.0f);
    };
    for (const auto& e : cell().organelles) {
        for (const auto& p : e.parts) check(p, e.objectName);
        for (const auto& p : e.halfParts) check(p, e.halfObjectName());
    }
    for (const auto& g : cell().instances)
        for (const auto& p : g.parts) check(p, g.name);
    // Membranes are drawn translucent so that what lies inside shows through.
    EXPECT_LT(Entry(ORGANELA::MEMBRANA_PLASMATICA).parts[0].color.a, 1.0f);
    // Both colour checks read the first part, so the translucent membrane has to stay at the front
    // of the part list.
    EXPECT_LT(Entry(ORGANELA::NUCLEO).parts[0].color.a, 1.0f);
}

}  // namespace
}  // namespace moravel
