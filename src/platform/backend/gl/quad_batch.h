// Collects textured, coloured quads and draws them in as few calls as the texture, glyph
// mode and scissor changes allow. One batch serves the canvas, the GUI and 3D text.
#pragma once

#include "platform/backend/gl/shader_program.h"

#include <glm/glm.hpp>

#include <vector>

namespace mv {

class ProgramCache;

class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init(GlDialect dialect, std::string& error, ProgramCache* cache = nullptr);

    // Starts a run of quads drawn through `transform` (positions to clip space).
    void Begin(const glm::mat4& transform);
    // Scissor in framebuffer pixels (x, y from the bottom-left, width, height); width <= 0: none.
    void SetScissor(const glm::vec4& scissor);
    // Corners: p0 bottom-left, p1 top-right in the run's space; uv0 at p0, uv1 at p1.
    void Add(unsigned texture, bool glyphs, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
             const glm::vec4& color);
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    ShaderProgram program_;
    int transformLoc_ = -1, textureLoc_ = -1, glyphsLoc_ = -1;
    unsigned vertexArray_ = 0, buffer_ = 0;
    std::vector<float> vertices_;
    unsigned texture_ = 0;
    bool glyphs_ = false;
    glm::vec4 scissor_{0.0f};
    int drawCalls_ = 0;
};

}  // namespace mv
