/*
 * Queues quads as plain triangles on the CPU and sends them in one draw call when something they
 * share has to change. Add and SetScissor flush the queue before they switch texture, glyph mode
 * or scissor, and Begin does so before it replaces the transform, so queued quads are drawn with
 * the state they were added under. After the last Add the caller must call Flush, or the quads
 * wait in the queue. Blending and depth testing stay as the caller set them.
 */
#include "platform/backend/gl/quad_batch.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

namespace mv {

using namespace gl;

QuadBatch::~QuadBatch() {
    if (!vertexArray_ || !glDeleteVertexArrays) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

bool QuadBatch::Init(GlDialect dialect, std::string& error, ProgramCache* cache) {
    // The order of the names fixes the attribute locations 0, 1 and 2 used below.
    if (!program_.Build(dialect, shaders::kQuadVertex, shaders::kQuadFragment, {"aPosition", "aUv", "aColor"}, cache)) {
        error = "quad program: " + program_.error();
        return false;
    }
    transformLoc_ = program_.Location("uTransform");
    textureLoc_ = program_.Location("uTexture");
    glyphsLoc_ = program_.Location("uGlyphs");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Eight floats make 32 bytes: position at byte 0, uv at 8, colour at 16.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(const glm::mat4& transform) {
    // Must precede the new transform, since the waiting quads rely on the uniform still holding
    // the old one.
    Flush();
    program_.Use();
    ShaderProgram::Set(transformLoc_, transform);
    ShaderProgram::Set(textureLoc_, 0);
}

void QuadBatch::SetScissor(const glm::vec4& scissor) {
    // Any width of 0 or less becomes the same zero vector, so switching between two forms of
    // "none" causes no flush.
    glm::vec4 s = scissor.z > 0 ? scissor : glm::vec4(0.0f);
    if (s == scissor_) return;
    Flush();
    scissor_ = s;
}

void QuadBatch::Add(unsigned texture, bool glyphs, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                    const glm::vec4& c) {
    if (texture != texture_ || glyphs != glyphs_) {
        Flush();
        texture_ = texture;
        glyphs_ = glyphs;
    }
    // Two triangles share the diagonal from p0 to p1; without an index buffer those corners are
    // repeated, giving 6 x 8 = 48 floats a quad.
    const float v[6][4] = {{p0.x, p0.y, uv0.x, uv0.y}, {p1.x, p0.y, uv1.x, uv0.y}, {p1.x, p1.y, uv1.x, uv1.y},
                           {p0.x, p0.y, uv0.x, uv0.y}, {p1.x, p1.y, uv1.x, uv1.y}, {p0.x, p1.y, uv0.x, uv1.y}};
    for (auto& q : v) vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[3], c.r, c.g, c.b, c.a});
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // Other code may have switched programs since Begin, and the uniform below goes to the one in
    // use.
    program_.Use();
    if (scissor_.z > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(scissor_.x), static_cast<GLint>(scissor_.y), static_cast<GLsizei>(scissor_.z),
                  static_cast<GLsizei>(scissor_.w));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    ShaderProgram::Set(glyphsLoc_, glyphs_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 8));
    glBindVertexArray(0);
    // Left on, the scissor would also cut later clears and draws by others.
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace mv
