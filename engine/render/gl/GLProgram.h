#pragma once
// ---------------------------------------------------------------------------
// GLProgram: one linked GLSL program. Building it either succeeds or throws
// std::runtime_error carrying the driver's compile or link log with the
// program's name, so a shader mistake is found on the first run, not seen
// as a black screen. Uniform locations are looked up once and remembered,
// since the renderer sets the same few dozen every frame. Needs a current GL
// context for its whole life. Every shader is compiled through ForTarget,
// whichever file its source comes from.
// ---------------------------------------------------------------------------
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/GLTarget.h"

namespace Engine {

class GLProgram {
public:
    GLProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such uniform (the driver may drop unused ones; setting -1 is harmless).
    GLint Location(const char* uniform) const;
    GLuint Handle() const { return _program; }

    // A source as this target compiles it: leading blank lines and the source's own #version line give
    // way to GLTarget's preamble, so the same sources serve GLSL 3.30 and GLSL ES 3.00.
    static std::string ForTarget(std::string_view source);

private:
    GLuint Compile(GLenum stage, const char* source) const;

    std::string _name;
    GLuint _program = 0;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
    };
    mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> _locations;
};

} // namespace Engine
