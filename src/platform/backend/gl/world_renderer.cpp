#include "platform/backend/gl/world_renderer.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mv {

using namespace gl;

namespace {

constexpr float kOpaqueAlpha = 0.999f;

}  // namespace

bool WorldRenderer::Init(GlDialect dialect, std::string& error) {
    if (!program_.Build(dialect, shaders::kMeshVertex, shaders::kMeshFragment, {"aPosition", "aNormal", "aUv"})) {
        error = "mesh program: " + program_.error();
        return false;
    }
    loc_ = {program_.Location("uModel"),          program_.Location("uViewProjection"),
            program_.Location("uNormalMatrix"),   program_.Location("uColor"),
            program_.Location("uTexture"),        program_.Location("uTextured"),
            program_.Location("uUnlit"),          program_.Location("uLightDirection"),
            program_.Location("uLightColor"),     program_.Location("uAmbient")};
    return true;
}

void WorldRenderer::Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 fb) {
    const int x = static_cast<int>(std::lround(camera.viewport.x * fb.x));
    const int y = static_cast<int>(std::lround(camera.viewport.y * fb.y));
    const int w = static_cast<int>(std::lround((camera.viewport.x + camera.viewport.z) * fb.x)) - x;
    const int h = static_cast<int>(std::lround((camera.viewport.y + camera.viewport.w) * fb.y)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (camera.clearColorBuffer) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProjection = camera.projection * camera.view;
    program_.Use();
    ShaderProgram::Set(loc_.viewProjection, viewProjection);
    ShaderProgram::Set(loc_.texture, 0);
    const float len = glm::length(light.direction);
    ShaderProgram::Set(loc_.lightDirection, len > 0 ? light.direction / len : glm::vec3(0, -1, 0));
    ShaderProgram::Set(loc_.lightColor, light.color * light.intensity);
    ShaderProgram::Set(loc_.ambient, light.ambient);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(camera, false);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, true);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    DrawTexts(camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::DrawMeshes(const DrawCamera& camera, bool transparent) {
    transparent_.clear();
    for (const DrawMesh& m : camera.meshes) {
        if (m.color.a <= 0.0f || !m.mesh) continue;
        if ((m.color.a < kOpaqueAlpha) != transparent) continue;
        float distance = 0;
        if (transparent) {
            const glm::vec3 d = glm::vec3(m.model * glm::vec4(meshes_.Get(m.mesh).centre, 1.0f)) - camera.eye;
            distance = glm::dot(d, d);
        }
        transparent_.emplace_back(distance, &m);
    }
    // Opaque meshes keep the list's order; transparent ones go farthest first.
    if (transparent)
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [distance, m] : transparent_) {
        const GpuMesh& gpu = meshes_.Get(m->mesh);
        if (!gpu.indexCount) continue;
        const glm::mat3 linear(m->model);
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
        ShaderProgram::Set(loc_.model, m->model);
        ShaderProgram::Set(loc_.normalMatrix, glm::transpose(glm::inverse(linear)));
        ShaderProgram::Set(loc_.color, m->color);
        ShaderProgram::Set(loc_.unlit, m->unlit ? 1 : 0);
        const bool textured = !m->texture.empty();
        ShaderProgram::Set(loc_.textured, textured ? 1 : 0);
        if (textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m->texture).id);
        }
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void WorldRenderer::DrawTexts(const DrawCamera& camera, const glm::mat4& viewProjection) {
    for (const DrawText3D& t : camera.texts) {
        if (t.text.empty() || t.color.a <= 0.0f) continue;
        TextRequest request;
        request.text = &t.text;
        request.color = t.color;
        request.style = {t.fontSize, t.anchor, false};
        const TextBlock& block = text_.Layout(request);
        // Block pixels become characterSize world units in the label's own xy plane.
        batch_.Begin(viewProjection * t.model);
        text_.Paint(block, {0.0f, 0.0f}, t.characterSize, batch_);
        batch_.Flush();
    }
}

}  // namespace mv
