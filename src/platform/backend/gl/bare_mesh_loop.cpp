/*
 * Draws one camera's meshes in list order, each with its own draw call. Init builds the program,
 * looks up its uniforms and prepares the target, and has to succeed before Draw is called. Draw
 * binds and clears the target, sets the values shared by the whole camera once, then sets
 * material, placement and colour for each mesh, and resolves the target at the end.
 */
#include "platform/backend/gl/bare_mesh_loop.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

namespace mv {

using namespace gl;

bool BareMeshLoop::Init(GlDialect dialect, AntiAliasing antiAliasing, std::string& error) {
    if (!program_.Build(dialect, shaders::kMeshVertex, shaders::kMeshFragment, shaders::MeshAttributes())) {
        error = program_.error();
        return false;
    }
    viewProjection_ = program_.Location("uViewProjection");
    lightDirection_ = program_.Location("uLightDirection");
    lightColor_ = program_.Location("uLightColor");
    fillColor_ = program_.Location("uFillColor");
    ambient_ = program_.Location("uAmbient");
    groundAmbient_ = program_.Location("uGroundAmbient");
    eye_ = program_.Location("uEye");
    unlit_ = program_.Location("uUnlit");
    rim_ = program_.Location("uRim");
    specular_ = program_.Location("uSpecular");
    target_.Init(dialect, antiAliasing);
    return true;
}

void BareMeshLoop::Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 fb) {
    target_.Bind(fb);
    glViewport(0, 0, fb.x, fb.y);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Clockwise triangles count as front faces; with culling on, the wrong winding would drop the
    // visible sides.
    glFrontFace(GL_CW);
    // Uniform calls act on the program in use, so this comes before the first Set.
    program_.Use();
    ShaderProgram::Set(viewProjection_, camera.projection * camera.view);
    // The direction must not be zero, as normalising divides by its length.
    ShaderProgram::Set(lightDirection_, glm::normalize(light.direction));
    ShaderProgram::Set(lightColor_, light.color * light.intensity);
    ShaderProgram::Set(fillColor_, light.fillColor);
    ShaderProgram::Set(ambient_, light.ambient);
    // A negative x marks the ground colour as not given; the plain ambient colour then serves for
    // both.
    ShaderProgram::Set(groundAmbient_, light.groundAmbient.x < 0.0f ? light.ambient : light.groundAmbient);
    ShaderProgram::Set(eye_, camera.eye);
    ShaderProgram::Set(unlit_, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawMesh& m : camera.meshes) {
        const GpuMesh& gpu = meshes_.Get(m.mesh);
        // Blended where the material says so, in the list's order.
        if (m.color.a < 1.0f) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        glUniform1f(rim_, m.rim);
        glUniform1f(specular_, m.specular);
        // Which attribute arrays are enabled is stored in the vertex array, so it is bound before
        // they are switched off, again for each mesh.
        glBindVertexArray(gpu.vertexArray);
        // One instance: the placement and colour as constant attributes.
        for (unsigned a = 0; a < kInstanceAttributes; ++a) glDisableVertexAttribArray(kFirstInstanceAttribute + a);
        // The matrix takes four attribute slots, one per column, and the colour takes the fifth.
        // Constant values are used only while the slot's array is disabled.
        for (unsigned c = 0; c < 4; ++c)
            glVertexAttrib4f(kFirstInstanceAttribute + c, m.model[c].x, m.model[c].y, m.model[c].z, m.model[c].w);
        glVertexAttrib4f(kFirstInstanceAttribute + 4, m.color.r, m.color.g, m.color.b, m.color.a);
        // The null pointer is an offset of 0 into the index buffer that belongs to the bound
        // vertex array.
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Unbinding keeps later buffer and attribute calls from changing the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    target_.Resolve();
}

}  // namespace mv
