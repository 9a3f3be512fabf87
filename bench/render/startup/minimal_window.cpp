// The start-up yardstick: the least an SDL2 + OpenGL program does to show one frame (open
// a window with a 3.3 core context, clear, present, quit). Compared with the app's start
// to its first intro frame by bench/render/startup/startup.sh.
//
// With --textured-quad it also draws one blended quad sampling a single-channel texture,
// as the least a frame of text needs: on a driver that compiles its shaders at the first
// draw (llvmpipe) and an empty shader cache, the floor under any app's first frame of text.
// Further options change what that draw asks of the driver, to see which state makes the
// driver's first-draw compilation dear (bench/render/startup/variants.sh):
//   --rgba         a four-channel texture instead of one channel
//   --nearest      nearest instead of linear filtering
//   --mipmaps      a mipmapped texture sampled with trilinear filtering
//   --clamp        texture coordinates clamped to the edge instead of repeating
//   --fetch        unfiltered texelFetch reads instead of a sampled lookup
//   --plain        no texture read at all: what the draw costs without one
//   --no-blend     no blending
//   --separate     separate colour and alpha blend factors
//   --discard      a fragment shader that discards uncovered fragments
//   --app-shader   the shape of a UI quad shader: a colour varying and a uniform switch
//   --copied-frame no draw at all: the frame's pixels made on the processor, uploaded and
//                  copied into the window by a framebuffer blit of the same size
//   --report       print the milliseconds of the link, the first draw and a second one
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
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
                                    X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLPIXELSTOREIPROC, PixelStorei)           \
                                        X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                              \
                                            X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                \
                                                X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                    \
                                                    X(PFNGLUNIFORM1IPROC, Uniform1i)                                  \
                                                        X(PFNGLUNIFORM4FPROC, Uniform4f)                      \
                                                            X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)      \
                                                                X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)  \
                                                                    X(PFNGLFRAMEBUFFERTEXTURE2DPROC,          \
                                                                      FramebufferTexture2D)                   \
                                                                        X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)
#define DECLARE(type, name) type gl##name = nullptr;
GL_FUNCTIONS(DECLARE)

struct Variant {
    bool rgba = false, nearest = false, mipmaps = false, clamp = false, fetch = false, plain = false;
    bool noBlend = false, separate = false, discard = false, appShader = false, report = false;
};

// The corners come from the vertex number, so the quad needs no vertex buffer.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(vUv - 0.5, 0.0, 1.0);
})";
const char* const kAppVertex = R"(#version 330 core
uniform vec4 uColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vColor = uColor;
    gl_Position = vec4(vUv - 0.5, 0.0, 1.0);
})";

std::string FragmentSource(const Variant& v) {
    std::string s = "#version 330 core\nin vec2 vUv;\nuniform sampler2D uTexture;\nout vec4 fragColor;\n";
    if (v.appShader) s += "in vec4 vColor;\nuniform int uGlyphs;\n";
    s += "void main() {\n";
    s += v.plain   ? "    vec4 t = vec4(1.0);\n"
         : v.fetch ? "    vec4 t = texelFetch(uTexture, ivec2(vUv * 256.0), 0);\n"
                   : "    vec4 t = texture(uTexture, vUv);\n";
    if (v.discard) s += "    if (t.r == 0.0) discard;\n";
    s += v.appShader ? "    fragColor = uGlyphs != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;\n"
                     : "    fragColor = vec4(1.0, 1.0, 1.0, t.r);\n";
    return s + "}\n";
}

double Milliseconds(Uint64 from) {
    return double(SDL_GetPerformanceCounter() - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// The calling thread's processor time: where the driver compiles, and less swayed than the
// clock by other work on a shared machine.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

void DrawTexturedQuad(const Variant& v) {
    Uint64 start = SDL_GetPerformanceCounter();
    GLuint program = glCreateProgram();
    const std::string fragment = FragmentSource(v);
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, v.appShader ? kAppVertex : kVertex},
                                std::pair{GL_FRAGMENT_SHADER, fragment.c_str()}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    if (v.appShader) {
        glUniform4f(glGetUniformLocation(program, "uColor"), 1, 1, 1, 1);
        glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);
    }
    const double link = Milliseconds(start);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const int channels = v.rgba ? 4 : 1;
    const std::vector<unsigned char> coverage(256 * 256 * channels, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, v.rgba ? GL_RGBA8 : GL_R8, 256, 256, 0, v.rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    if (v.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint filter = v.nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, v.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = v.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    if (!v.noBlend) {
        glEnable(GL_BLEND);
        if (v.separate) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The driver compiles the draw's variant of the program here; a second draw of the same
    // state shows what is left once it has.
    glFinish();  // the clear, outside the draws' time
    double draws[2], cpu[2];
    for (int i = 0; i < 2; ++i) {
        start = SDL_GetPerformanceCounter();
        const double cpuStart = ThreadMilliseconds();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
        draws[i] = Milliseconds(start);
        cpu[i] = ThreadMilliseconds() - cpuStart;
    }
    if (v.report)
        std::printf("link %.2f ms, first draw %.2f ms (%.2f ms processor), second draw %.2f ms (%.2f ms processor)\n",
                    link, draws[0], cpu[0], draws[1], cpu[1]);
}

// A frame that reaches the window without a draw: a same-size, same-format blit that the
// driver may do as a plain copy, with no shader to compile.
void CopyFrame(const Variant& v) {
    constexpr int kWidth = 1280, kHeight = 720;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double cpuStart = ThreadMilliseconds();
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 61;  // blue, green, red, alpha: the window's own order on most drivers
        pixels[i + 1] = 28;
        pixels[i + 2] = 13;
        pixels[i + 3] = 255;
    }
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFinish();
    if (v.report)
        std::printf("link 0.00 ms, first draw %.2f ms (%.2f ms processor), second draw 0.00 ms (0.00 ms processor)\n",
                    Milliseconds(start), ThreadMilliseconds() - cpuStart);
}

}  // namespace

int main(int argc, char** argv) {
    bool quad = false, copied = false;
    Variant v;
    const std::pair<const char*, bool*> flags[] = {
        {"--textured-quad", &quad}, {"--rgba", &v.rgba},         {"--nearest", &v.nearest},
        {"--mipmaps", &v.mipmaps},  {"--clamp", &v.clamp},     {"--fetch", &v.fetch}, {"--plain", &v.plain},
        {"--no-blend", &v.noBlend}, {"--separate", &v.separate}, {"--discard", &v.discard},
        {"--app-shader", &v.appShader}, {"--report", &v.report}, {"--copied-frame", &copied}};
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (auto [name, flag] : flags)
            if (std::strcmp(argv[i], name) == 0) known = *flag = true;
        if (!known) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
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
    if (copied) CopyFrame(v);
    else if (quad) DrawTexturedQuad(v);
    SDL_GL_SwapWindow(window);
    glFinish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
