/*
 * Builds a GL program from two stage sources, or takes it ready linked from a ProgramCache. Build
 * tries the cache first; on a miss it compiles both stages through CompileStage, binds the
 * attributes, links, and offers the result to the cache. When it fails, error_ holds the driver's
 * log and id_ is 0. The Set functions write to whichever program is in use, so Use has to come
 * before them.
 */
#include "platform/backend/gl/shader_program.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/program_cache.h"

#include <glm/gtc/type_ptr.hpp>

namespace mv {

using namespace gl;

namespace {

// The version directive must come before the rest of the source, so the stage sources have to
// leave it out. ES has no default float precision in fragment shaders, hence the precision lines.
std::string Header(GlDialect dialect) {
    return dialect == GlDialect::Desktop ? "#version 330 core\n"
                                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_ && glDeleteProgram) glDeleteProgram(id_);
}

unsigned ShaderProgram::CompileStage(unsigned kind, GlDialect dialect, std::string_view source) {
    std::string text = Header(dialect);
    text.append(source);
    const char* ptr = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the text is terminated even if the driver writes nothing; longer logs
        // are cut off.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error_ = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(GlDialect dialect, std::string_view vertex, std::string_view fragment,
                          const std::vector<std::string>& attributes, ProgramCache* cache) {
    // Everything that makes the program what it is: both stages as compiled, and where each
    // attribute is bound.
    std::string sources;
    // The text stays empty without a working cache, and the steps below test that instead of
    // asking the cache again.
    if (cache && cache->enabled()) {
        sources = Header(dialect);
        // Zero bytes keep the parts apart: "ab" with "c" and "a" with "bc" would otherwise give
        // the same key.
        sources.append(vertex).append(1, '\0').append(fragment);
        for (const std::string& a : attributes) sources.append(1, '\0').append(a);
        id_ = glCreateProgram();
        if (cache->Load(sources, id_)) return true;
        // Starts over with a new program, so nothing from a refused binary carries into the link.
        glDeleteProgram(id_);
        id_ = 0;
    }
    GLuint vs = CompileStage(GL_VERTEX_SHADER, dialect, vertex);
    if (!vs) return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, dialect, fragment);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Locations take effect at link time, so they are bound before it; the position in the list is
    // the location.
    for (std::size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(id_, static_cast<GLuint>(i), attributes[i].c_str());
    if (!sources.empty()) cache->PrepareForStore(id_);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    if (!sources.empty()) cache->Store(sources, id_);
    return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

// Gives -1 for a name that is not an active uniform, and GL silently ignores a Set to location -1.
int ShaderProgram::Location(const char* name) const { return glGetUniformLocation(id_, name); }

void ShaderProgram::Set(int location, int value) { glUniform1i(location, value); }
void ShaderProgram::Set(int location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::mat3& value) {
    // Not transposed, because glm stores matrices column by column as GL expects.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace mv
