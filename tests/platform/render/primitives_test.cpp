#include "platform/render/primitives.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/noise.h"
#include "platform/render/position_key.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <string>
#include <unordered_map>

namespace mv {
namespace {

// Directed edges after welding coincident positions. A closed, consistently wound surface
// has every edge a->b exactly once together with b->a exactly once.
int BadEdges(const Mesh& m) {
    std::unordered_map<PositionKey, int, PositionKeyHash> ids;
    auto id = [&](std::uint32_t v) {
        return ids.try_emplace(PositionKey::Of(m.positions[v]), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++directed[{id(m.indices[t + k]), id(m.indices[t + (k + 1) % 3])}];
    int bad = 0;
    for (auto [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) ++bad;
    }
    return bad;
}

glm::vec3 Corner(const Mesh& m, std::size_t t, int k) { return m.positions[m.indices[t + k]]; }
glm::vec3 Face(const Mesh& m, std::size_t t) {
    return glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0));
}

// Sizes agree, indices are in range, normals are unit, and every triangle's front (the side
// cross(b - a, c - a) points to) agrees with its vertex normals. Slivers of no area (a cut's
// cap may keep one where rounding made three points collinear) have no front to test.
void ExpectWellFormed(const Mesh& m, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    EXPECT_TRUE(m.uvs.empty() || m.uvs.size() == m.positions.size());
    for (auto i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    int against = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        const glm::vec3 face = Face(m, t);
        if (glm::length(face) > 1e-7f && glm::dot(face, n) <= 0.0f) ++against;
    }
    EXPECT_EQ(against, 0);
}

// Star-shaped around the origin: every front faces away from it.
int InwardFaces(const Mesh& m) {
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        glm::vec3 centre = (Corner(m, t, 0) + Corner(m, t, 1) + Corner(m, t, 2)) / 3.0f;
        if (glm::dot(Face(m, t), centre) <= 0.0f) ++inward;
    }
    return inward;
}

std::vector<glm::vec3> Bend() { return {{0, 0, 0}, {1, 0.5f, 0}, {2, 0.5f, 1}, {2.5f, 2, 1.5f}}; }

TEST(Primitives, ShapesAreWellFormedAndClosedWhereTheyShouldBe) {
    auto taper = [](float t) { return 0.3f - 0.2f * t; };
    struct Case {
        std::string name;
        Mesh mesh;
        int openEdges;  // boundary edges expected after welding
        bool starShaped;
    };
    const std::vector<Case> cases = {
        {"uv sphere", UvSphere(1.0f, 24, 12), 0, true},
        {"ico sphere", IcoSphere(2.0f, 2), 0, true},
        {"ellipsoid", Ellipsoid({2.0f, 1.0f, 0.5f}, 20, 10), 0, true},
        {"torus", Torus(2.0f, 0.5f, 24, 12), 0, false},
        {"capped cylinder", Cylinder(0.5f, 2.0f, 16, TubeEnds::Capped), 0, true},
        {"open cylinder", Cylinder(0.5f, 2.0f, 16, TubeEnds::Open), 32, false},
        {"capsule", Capsule(0.4f, 1.5f, 16, 6), 0, true},
        {"box", Box({1.0f, 2.0f, 3.0f}), 0, true},
        {"disc", Disc(1.0f, 20), 20, false},
        {"plane", Plane({2.0f, 1.0f}, 4, 3), 14, false},
        {"capped tube", Tube(Bend(), taper, 8, TubeEnds::Capped), 0, false},
        {"open tube", Tube(Bend(), taper, 8, TubeEnds::Open), 16, false},
        {"spline tube", SplineTube(Bend(), 6, ConstantRadius(0.1f), 6, TubeEnds::Capped), 0, false},
        {"shell", Shell(UvSphere(1.0f, 24, 12), 0.1f), 0, false},
        {"displaced", Displaced(IcoSphere(1.0f, 3), 0.1f, 2.0f, 7), 0, true},
        {"flat", Shaded(UvSphere(1.0f, 12, 6), Shading::Flat), 0, true},
        {"mirrored", Transformed(UvSphere(1.0f, 12, 6), glm::scale(glm::mat4(1.0f), {-1.0f, 2.0f, 1.0f})), 0, true},
    };
    for (const auto& c : cases) {
        ExpectWellFormed(c.mesh, c.name);
        EXPECT_EQ(BadEdges(c.mesh), c.openEdges) << c.name;
        if (c.starShaped) {
            EXPECT_EQ(InwardFaces(c.mesh), 0) << c.name;
        }
    }
}

TEST(Primitives, SizesAndCountsFollowTheParameters) {
    EXPECT_EQ(TriangleCount(IcoSphere(1.0f, 3)), 20u * 64u);
    EXPECT_EQ(TriangleCount(UvSphere(1.0f, 16, 8)), 16u * 8u * 2u - 2u * 16u);  // poles are fans
    const Mesh box = Box({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(box.boundsMax(), glm::vec3(0.5f, 1.0f, 1.5f));
    const Mesh capsule = Capsule(0.5f, 2.0f, 12, 4);
    EXPECT_NEAR(capsule.boundsMax().y, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.boundsMin().y, -1.5f, 1e-5f);
    // The tube's radius follows its profile: wide at the start, thin at the end.
    const Mesh cone = Tube(
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, [](float t) { return 1.0f - 0.5f * t; }, 12, TubeEnds::Open);
    for (const auto& p : cone.positions) EXPECT_NEAR(glm::length(glm::vec2(p.x, p.y)), 1.0f - 0.25f * p.z, 1e-4f);
}

TEST(Primitives, FlippedAndShellFaceTheRightWay) {
    const Mesh inside = Flipped(UvSphere(1.0f, 12, 6));
    ExpectWellFormed(inside, "flipped");
    EXPECT_EQ(InwardFaces(inside), static_cast<int>(TriangleCount(inside)));
    // The shell's inner wall faces the hollow: towards the centre.
    const Mesh shell = Shell(UvSphere(1.0f, 12, 6), 0.2f);
    int inward = InwardFaces(shell);
    EXPECT_EQ(inward, static_cast<int>(TriangleCount(shell) / 2));
    for (std::size_t i = shell.positions.size() / 2; i < shell.positions.size(); ++i)
        EXPECT_NEAR(glm::length(shell.positions[i]), 0.8f, 1e-4f);
}

TEST(Primitives, SameParametersGiveTheSameMesh) {
    auto build = [](std::uint32_t seed) {
        return Merge({Displaced(IcoSphere(1.0f, 3), 0.2f, 1.5f, seed),
                      SplineTube(Bend(), 5, ConstantRadius(0.1f), 6, TubeEnds::Capped)});
    };
    EXPECT_EQ(ContentHash(build(3)), ContentHash(build(3)));
    EXPECT_NE(ContentHash(build(3)), ContentHash(build(4)));
    EXPECT_EQ(ContentHash(HalfCut(build(3), {0, 0, 0}, {0, 0, 1})),
              ContentHash(HalfCut(build(3), {0, 0, 0}, {0, 0, 1})));
}

TEST(Noise, IsDeterministicBoundedAndSmooth) {
    for (std::uint32_t n = 0; n < 1000; ++n) {
        float h = HashUnit(11, n);
        ASSERT_GE(h, 0.0f);
        ASSERT_LT(h, 1.0f);
    }
    EXPECT_NE(HashUnit(1, 5), HashUnit(2, 5));
    EXPECT_EQ(Noise3({3.0f, -2.0f, 5.0f}, 9), 0.0f);  // zero on the lattice
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p(i * 0.37f, i * -0.21f, i * 0.13f);
        float v = FractalNoise3(p, 4, 3);
        ASSERT_LE(std::abs(v), 1.5f);
        ASSERT_EQ(v, FractalNoise3(p, 4, 3));
        ASSERT_LT(std::abs(Noise3(p + glm::vec3(1e-3f), 4) - Noise3(p, 4)), 0.02f);
    }
}

// Triangles of `m` facing along `normal`: the cap of a cut.
std::vector<std::size_t> CapTriangles(const Mesh& m, const glm::vec3& normal) {
    std::vector<std::size_t> caps;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        if (glm::dot(glm::normalize(Face(m, t)), normal) > 0.9999f &&
            glm::dot(m.normals[m.indices[t]], normal) > 0.9999f)
            caps.push_back(t);
    return caps;
}

float Area(const Mesh& m, const std::vector<std::size_t>& tris) {
    float a = 0.0f;
    for (auto t : tris) a += glm::length(Face(m, t)) * 0.5f;
    return a;
}

TEST(HalfCut, KeepsOneSideAndClosesTheCut) {
    // The plane runs through a column of the sphere's vertices: the hard case for a cut.
    const Mesh half = HalfCut(UvSphere(1.0f, 32, 16), {0, 0, 0}, {0, 0, 1});
    ExpectWellFormed(half, "half sphere");
    for (const auto& p : half.positions) ASSERT_GE(p.z, -1e-5f);
    EXPECT_EQ(BadEdges(half), 0);
    const auto caps = CapTriangles(half, {0, 0, -1});
    ASSERT_FALSE(caps.empty());
    EXPECT_NEAR(Area(half, caps), glm::pi<float>(), 0.05f);
    for (auto t : caps)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(Corner(half, t, k).z, 0.0f, 1e-5f);
}

TEST(HalfCut, AWallGetsARingShapedCapAndKeepsWhatIsInsideVisible) {
    const float outer = 1.0f, inner = 0.8f;
    Mesh wall = Shell(UvSphere(outer, 32, 16), outer - inner);
    Mesh content = UvSphere(0.3f, 16, 8);  // something inside the hollow
    const Mesh half = HalfCut(Merge({wall, content}), {0, 0, 0.05f}, {0, 0, 1});
    ExpectWellFormed(half, "half shell");
    EXPECT_EQ(BadEdges(half), 0);
    const auto caps = CapTriangles(half, {0, 0, -1});
    // The ring between the walls plus the cut face of the content, nothing in between.
    const float rOut = std::sqrt(outer * outer - 0.0025f), rIn = std::sqrt(inner * inner - 0.0025f);
    const float rContent = std::sqrt(0.09f - 0.0025f);
    const float expected = glm::pi<float>() * (rOut * rOut - rIn * rIn + rContent * rContent);
    EXPECT_NEAR(Area(half, caps), expected, 0.06f);
    for (auto t : caps) {
        const glm::vec3 c = (Corner(half, t, 0) + Corner(half, t, 1) + Corner(half, t, 2)) / 3.0f;
        const float r = glm::length(glm::vec2(c.x, c.y));
        EXPECT_TRUE(r < rContent + 1e-3f || r > rIn - 0.05f) << "cap covers the hollow at r=" << r;
    }
}

TEST(HalfCut, PlanesMissingTheMeshAndOpenMeshes) {
    const Mesh sphere = UvSphere(1.0f, 16, 8);
    EXPECT_EQ(TriangleCount(HalfCut(sphere, {0, 0, -2}, {0, 0, 1})), TriangleCount(sphere));
    EXPECT_EQ(TriangleCount(HalfCut(sphere, {0, 0, 2}, {0, 0, 1})), 0u);
    // An open tube cut lengthwise leaves two open strips: nothing closed to cap.
    const Mesh strip = HalfCut(Cylinder(0.5f, 2.0f, 16, TubeEnds::Open), {0, 0, 0.01f}, {0, 0, 1});
    ExpectWellFormed(strip, "open cut");
    EXPECT_TRUE(CapTriangles(strip, {0, 0, -1}).empty());
    // A tilted plane through a torus leaves two separate closed pieces, each capped.
    const Mesh torus = HalfCut(Torus(2.0f, 0.5f, 32, 12), {0, 0, 0}, glm::normalize(glm::vec3(0.2f, 0, 1)));
    EXPECT_EQ(BadEdges(torus), 0);
}

}  // namespace
}  // namespace mv
