/*
 * Builds the cameras, meshes and draw lists of the render tests and runs the backend that draws
 * them. SetUp makes a content folder for the test, Open starts a backend on it, and Draw renders a
 * list with that backend and reads the frame back, so Open comes before Draw. Open and Frame both
 * take their size from kWidth and kHeight, which keeps the list's screen and the backend's window
 * in step.
 */
#include "render/render_fixture.h"

#include <filesystem>

#include <unistd.h>

namespace mv::test {

::testing::AssertionResult Near(glm::ivec3 a, glm::ivec3 e, int tolerance) {
    // Each channel is judged on its own: at tolerance 3, (10, 10, 10) matches (13, 7, 13) but not
    // (14, 10, 10).
    const glm::ivec3 d = glm::abs(a - e);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.x << ", " << a.y << ", " << a.z << "), expected (" << e.x
                                         << ", " << e.y << ", " << e.z << ") within " << tolerance;
}

namespace {

// The engine's left-handed view space (+z forward) turned into OpenGL's (−z forward).
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));

}  // namespace

DrawCamera PerspectiveCamera(glm::vec3 eye, glm::vec3 target, float fov, float aspect) {
    DrawCamera c;
    c.eye = eye;
    // The flip stands on the left so that it acts after the view: seen from z = −5, the origin
    // lies at +5, then at −5, where the projection looks. The view direction must not be parallel
    // to the fixed up vector.
    c.view = kFlipZ * glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    c.projection = glm::perspective(glm::radians(fov), aspect, 0.3f, 100.0f);
    return c;
}

DrawCamera OrthographicCamera(glm::vec3 eye, glm::vec3 target, float halfHeight, float aspect) {
    DrawCamera c;
    c.eye = eye;
    c.view = kFlipZ * glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    c.projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, 0.3f, 100.0f);
    return c;
}

MeshPtr Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * r / rings;
        // The seam is stored twice, with u = 0 and u = 1, so the texture does not run backwards
        // across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * s / segments;
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(float(s) / segments, 1.0f - float(r) / rings);
        }
    }
    // The sphere is centred on the origin, so the sum of a triangle's corners points outwards and
    // shows whether b and c must swap.
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 pa = m->positions[a], pb = m->positions[b], pc = m->positions[c];
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        // At the top pole a whole row is one point, so half the triangles there have no area and
        // no direction to test.
        if (glm::length(n) < 1e-9f) return;
        // Front faces have cross(b − a, c − a) pointing out, as the engine's meshes do.
        if (glm::dot(n, pa + pb + pc) < 0) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 32 segments a row is 33 vertices: ring 1, segment 2 gives i = 35 and the
            // triangles (35, 36, 68) and (36, 69, 68).
            const std::uint32_t i = r * row + s;
            tri(i, i + 1, i + row);
            tri(i + 1, i + row + 1, i + row);
        }
    return m;
}

MeshPtr Quad(float h) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m->normals.assign(4, glm::vec3(0, 0, -1));
    m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // For 0, 1, 2 the cross product is (0, 2h, 0) × (2h, 2h, 0) = (0, 0, −4h²), along the normals.
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

DrawMesh At(MeshPtr mesh, glm::vec3 position, glm::vec4 color) {
    DrawMesh d;
    d.mesh = std::move(mesh);
    d.model = glm::translate(glm::mat4(1.0f), position);
    d.color = color;
    return d;
}

void RenderTest::SetUp() {
    UseOffscreenVideoWithoutDisplay();
    // The process id and test name keep tests running in parallel out of each other's folder.
    contentDir_ = (std::filesystem::path(::testing::TempDir()) /
                   ("render_content_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string();
    std::filesystem::create_directories(contentDir_);
}

void RenderTest::TearDown() {
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(contentDir_, ec);
}

SdlBackend& RenderTest::Open(SdlOptions options) {
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.fixedStep = true;
    if (options.contentDir.empty()) options.contentDir = contentDir_;
    std::string error;
    // On a second Open the assignment destroys the earlier backend, so references returned before
    // are no longer valid.
    backend_ = std::make_unique<SdlBackend>(options);
    if (!backend_->Start(error)) ADD_FAILURE() << "desktop backend did not start: " << error;
    return *backend_;
}

Pixels RenderTest::Draw(const DrawList& list) {
    Pixels p;
    backend_->Draw(list);
    p.rgba = backend_->renderer().ReadPixels(p.size);
    return p;
}

DrawList RenderTest::Frame() const {
    DrawList list;
    list.screen = {kWidth, kHeight};
    return list;
}

}  // namespace mv::test
