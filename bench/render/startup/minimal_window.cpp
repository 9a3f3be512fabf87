// The start-up yardstick: the least an SDL2 + OpenGL program does to show one frame (open
// a window with a 3.3 core context, clear, present, quit). Compared with the app's start
// to its first intro frame by bench/render/startup/startup.sh.
//
// With --textured-quad it also draws one blended quad sampling a single-channel texture,
// as the least a frame of text needs: on a driver that compiles its shaders at the first
// draw (llvmpipe) and an empty shader cache, the floor under any app's first frame of text.
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

#define GL_FUNCTIONS(X)                                                                                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                \
    X(PFNGLCLEARPROC, Clear) X(PFNGLFINISHPROC, Finish) X(PFNGLCREATESHADERPROC, CreateShader)                        \
        X(PFNGLSHADERSOURCEPROC, ShaderSource) X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
            X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                           \
                X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)                               \
                    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
                        X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)                   \
                            X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) \
                                X(PFNGLENABLEPROC, Enable) X(PFNGLBLENDFUNCPROC, BlendFunc)                           \
                                    X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLPIXELSTOREIPROC, PixelStorei)
#define DECLARE(type, name) type gl##name = nullptr;
GL_FUNCTIONS(DECLARE)

// The corners come from the vertex number, so the quad needs no vertex buffer.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(vUv - 0.5, 0.0, 1.0);
})";
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 1.0, 1.0, texture(uTexture, vUv).r); })";

void DrawTexturedQuad() {
    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<unsigned char> coverage(256 * 256, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 256, 256, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quad = argc > 1 && std::strcmp(argv[1], "--textured-quad") == 0;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
#define RESOLVE(type, name) gl##name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));
    GL_FUNCTIONS(RESOLVE)
    glClearColor(0.05f, 0.11f, 0.24f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (quad) DrawTexturedQuad();
    SDL_GL_SwapWindow(window);
    glFinish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
