// The OpenGL entry points the renderer uses, loaded through the window system once a
// context exists.
// Only calls common to OpenGL 3.3 core and OpenGL ES 3.0 are listed, so the same renderer
// runs on desktops and phones.
#pragma once

#include <GL/glcorearb.h>

namespace mv::gl {

// The one list of required functions, expanded with a different X for each use. X(PFNGLFINISHPROC,
// glFinish) becomes an extern declaration below, a null pointer in gl_api.cpp and a lookup of
// "glFinish" in Load, so a new line here is all that a new function needs. The name must be spelt
// exactly as GL spells it, because it is also the string looked up, and the type must belong to
// it, because Load casts without any check. A function that some supported context lacks belongs
// in the optional list, or Load fails there.
#define MV_GL_FUNCTIONS(X)                                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLVIEWPORTPROC, glViewport)                                             \
    X(PFNGLSCISSORPROC, glScissor)                                               \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)             \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
    X(PFNGLUNIFORM2IPROC, glUniform2i)

// Program binaries (OpenGL ES 3.0 core, an extension of desktop 3.3, absent from WebGL):
// left null where the context has none.
#define MV_GL_OPTIONAL_FUNCTIONS(X)                  \
    X(PFNGLGETPROGRAMBINARYPROC, glGetProgramBinary) \
    X(PFNGLPROGRAMBINARYPROC, glProgramBinary)       \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri)

// Declares each function as a pointer variable in mv::gl, so glEnable(...) under `using namespace
// gl` reads like a plain call but goes through the pointer. There is one set for the whole
// program, defined in gl_api.cpp, and a further Load overwrites it. The semicolon is part of the
// macro, which is why the lists have no separators.
#define MV_GL_DECLARE(type, name) extern type name;
// Both lists are declared alike, so nothing in the type shows which pointers may be null. After
// Load has returned nullptr the required ones can be called freely, but the optional ones still
// need a test before each use. Before Load all of them are null, and code that may run that early,
// such as FrameTarget's clean-up, tests the pointer first. The list macros stay defined after this
// header because gl_api.cpp expands them again; only the helper is undefined.
MV_GL_FUNCTIONS(MV_GL_DECLARE)
MV_GL_OPTIONAL_FUNCTIONS(MV_GL_DECLARE)
#undef MV_GL_DECLARE

// Resolves every entry point through `resolve` (the window system's GetProcAddress). Returns the name of
// the first required one missing, or nullptr when all were found.
const char* Load(void* (*resolve)(const char*));

}  // namespace mv::gl
