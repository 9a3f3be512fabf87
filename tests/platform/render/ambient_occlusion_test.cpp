#include "platform/render/ambient_occlusion.h"

#include "platform/render/primitives.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace mv {
namespace {

float Lowest(const Mesh& m) { return *std::min_element(m.occlusion.begin(), m.occlusion.end()); }

TEST(AmbientOcclusionTest, FoldsDarkenOpenSurfacesDoNot) {
    // A flat sheet alone, and a sphere from outside: nothing in front of any vertex.
    Mesh sheet = Plane({2, 2}, 8, 8), ball = UvSphere(1.0f, 24, 12);
    BakeOcclusion({&sheet}, {glm::mat4(1.0f)}, 0.5f, 0.6f);
    BakeOcclusion({&ball}, {glm::mat4(1.0f)}, 0.5f, 0.6f);
    ASSERT_EQ(sheet.occlusion.size(), sheet.positions.size());
    EXPECT_GT(Lowest(sheet), 0.99f);
    EXPECT_GT(Lowest(ball), 0.99f);

    // Two sheets stacked face to face a little apart, as cisternae are: both darken in the
    // middle, more than at the rims; further apart than the radius, neither does.
    auto stacked = [](float gap) {
        Mesh lower = Plane({2, 2}, 8, 8), upper = Flipped(Plane({2, 2}, 8, 8));
        BakeOcclusion({&lower, &upper}, {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0, gap, 0})}, 0.5f, 0.6f);
        return std::pair{lower, upper};
    };
    auto [lower, upper] = stacked(0.15f);
    EXPECT_LT(Lowest(lower), 0.8f);
    EXPECT_LT(Lowest(upper), 0.8f);
    EXPECT_GE(Lowest(lower), 0.4f - 1e-4f);  // never darker than 1 − strength
    const auto centre = std::min_element(lower.positions.begin(), lower.positions.end(),
                                         [](auto& a, auto& b) { return glm::length(a) < glm::length(b); }) -
                        lower.positions.begin();
    const auto corner = std::max_element(lower.positions.begin(), lower.positions.end(),
                                         [](auto& a, auto& b) { return glm::length(a) < glm::length(b); }) -
                        lower.positions.begin();
    EXPECT_LT(lower.occlusion[centre], lower.occlusion[corner]);
    EXPECT_GT(Lowest(stacked(0.8f).first), 0.99f);
}

}  // namespace
}  // namespace mv
