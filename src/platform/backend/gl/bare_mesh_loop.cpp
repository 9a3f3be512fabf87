#include "platform/backend/gl/bare_mesh_loop.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

namespace mv {

using namespace gl;

bool BareMeshLoop::Init(GlDialect dialect, std::string& error) {
    if (!program_.Build(dialect, shaders::kMeshVertex, shaders::kMeshFragment, {"aPosition", "aNormal", "aUv"})) {
        error = program_.error();
        return false;
    }
    model_ = program_.Location("uModel");
    viewProjection_ = program_.Location("uViewProjection");
    normalMatrix_ = program_.Location("uNormalMatrix");
    color_ = program_.Location("uColor");
    lightDirection_ = program_.Location("uLightDirection");
    lightColor_ = program_.Location("uLightColor");
    ambient_ = program_.Location("uAmbient");
    textured_ = program_.Location("uTextured");
    unlit_ = program_.Location("uUnlit");
    return true;
}

void BareMeshLoop::Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 fb) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fb.x, fb.y);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    program_.Use();
    ShaderProgram::Set(viewProjection_, camera.projection * camera.view);
    ShaderProgram::Set(lightDirection_, glm::normalize(light.direction));
    ShaderProgram::Set(lightColor_, light.color * light.intensity);
    ShaderProgram::Set(ambient_, light.ambient);
    ShaderProgram::Set(textured_, 0);
    ShaderProgram::Set(unlit_, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawMesh& m : camera.meshes) {
        const GpuMesh& gpu = meshes_.Get(m.mesh);
        // Blended where the material says so, in the list's order.
        if (m.color.a < 1.0f) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        ShaderProgram::Set(model_, m.model);
        ShaderProgram::Set(normalMatrix_, glm::transpose(glm::inverse(glm::mat3(m.model))));
        ShaderProgram::Set(color_, m.color);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace mv
