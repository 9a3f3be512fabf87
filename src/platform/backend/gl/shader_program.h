// A linked GLSL program built from sources written in the subset shared by GLSL 3.30 core
// and GLSL ES 3.00; the version line is chosen here for the context in use.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mv {

class ProgramCache;

enum class GlDialect { Desktop, Embedded };

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Attribute names are bound to their index in `attributes` before linking. False, with
    // the compiler's log in error(), when a stage does not compile or the program does not link.
    // With a cache, a program linked on an earlier run is loaded from it instead, and one
    // built here is stored in it.
    bool Build(GlDialect dialect, std::string_view vertex, std::string_view fragment,
               const std::vector<std::string>& attributes, ProgramCache* cache = nullptr);
    const std::string& error() const { return error_; }

    void Use() const;
    // Uniform locations, looked up once at build time by the caller.
    int Location(const char* name) const;

    static void Set(int location, int value);
    static void Set(int location, const glm::vec3& value);
    static void Set(int location, const glm::vec4& value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);

private:
    unsigned CompileStage(unsigned kind, GlDialect dialect, std::string_view source);

    unsigned id_ = 0;
    std::string error_;
};

}  // namespace mv
