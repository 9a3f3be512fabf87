/*
 * Defines the GL function pointers, null at first, and fills them by name through the window
 * system's resolver.
 */
#include "platform/backend/gl/gl_api.h"

namespace mv::gl {

#define MV_GL_DEFINE(type, name) type name = nullptr;
MV_GL_FUNCTIONS(MV_GL_DEFINE)
MV_GL_OPTIONAL_FUNCTIONS(MV_GL_DEFINE)
#undef MV_GL_DEFINE

const char* Load(void* (*resolve)(const char*)) {
// Returns out of Load at the first missing name, so the functions after it in the list, and the
// optional ones, are not looked up.
#define MV_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(resolve(#name)); \
    if (!name) return #name;
    MV_GL_FUNCTIONS(MV_GL_LOAD)
#undef MV_GL_LOAD
#define MV_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(resolve(#name));
    MV_GL_OPTIONAL_FUNCTIONS(MV_GL_LOAD_OPTIONAL)
#undef MV_GL_LOAD_OPTIONAL
    return nullptr;
}

}  // namespace mv::gl
