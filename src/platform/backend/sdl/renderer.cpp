/*
 * Draws a frame into an offscreen framebuffer and copies it to the window's back buffer. Draw fits
 * the framebuffer to the size asked for, lets the cameras paint the world in depth order, paints
 * the two UI lists over it and blits the result. ReadPixels reads that same framebuffer, so it
 * returns the last frame drawn. Init must succeed before the first Draw, and the context must be
 * current for the GL calls, the destructor's included.
 */
#include "platform/backend/sdl/renderer.h"

#include "platform/backend/sdl/gl_api.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace mv {

using namespace gl;

Renderer::Renderer(const std::string& contentDir) : contentDir_(contentDir), textures_(contentDir) {}

Renderer::~Renderer() { ReleaseTarget(); }

bool Renderer::Init(GlDialect dialect, std::string& error) {
    // Comes first because GL calls go through the pointers it fills; it returns the name of a
    // missing one, or null.
    if (const char* missing = gl::Load(SDL_GL_GetProcAddress)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        return false;
    }
    if (!fonts_.Open(contentDir_, error)) return false;
    if (!world_.Init(dialect, error) || !batch_.Init(dialect, error)) return false;
    textures_.Init();
    return true;
}

void Renderer::ReleaseTarget() {
    // The destructor also comes here when Init failed or nothing was drawn: then there is no
    // framebuffer, or no function to delete it with.
    if (!framebuffer_ || !glDeleteFramebuffers) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void Renderer::EnsureTarget(glm::ivec2 size) {
    if (framebuffer_ && size == targetSize_) return;
    ReleaseTarget();
    targetSize_ = size;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
}

void Renderer::Draw(const DrawList& frame, glm::ivec2 fb) {
    // A framebuffer with a zero side is incomplete in OpenGL, so an empty window still gets 1 by
    // 1.
    fb = glm::max(fb, glm::ivec2(1));
    EnsureTarget(fb);
    world_.ResetStats();
    batch_.ResetStats();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, fb.x, fb.y);
    // glClear obeys the scissor test and the depth mask, so settings left from earlier drawing
    // could keep parts from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    order_.clear();
    for (const DrawCamera& c : frame.cameras) order_.push_back(&c);
    // Lower depth is drawn first and ends up beneath; cameras of equal depth keep their order in
    // the list.
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const DrawCamera* c : order_) world_.Draw(*c, frame.light, fb);

    glViewport(0, 0, fb.x, fb.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that blending keeps an opaque frame opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Paint(frame.canvas, UiOrigin::BottomLeft, fb);
    ui_.Paint(frame.gui, UiOrigin::TopLeft, fb);
    glDisable(GL_BLEND);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fb.x, fb.y, 0, 0, fb.x, fb.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    stats_ = {world_.drawCalls(), batch_.drawCalls()};
    if (++frames_ % 600 == 0) meshes_.Sweep();
}

std::vector<std::uint8_t> Renderer::ReadPixels(glm::ivec2& size) const {
    size = targetSize_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    if (!framebuffer_) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // OpenGL returns the bottom row first; with 720 rows, row 0 of the result comes from row 719.
    for (int y = 0; y < size.y; ++y) std::memcpy(&pixels[row * y], &bottomUp[row * (size.y - 1 - y)], row);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace mv
