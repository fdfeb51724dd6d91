#pragma once
// ---------------------------------------------------------------------------
// GLProgram: one linked GLSL program. Building it either succeeds or throws
// std::runtime_error carrying the driver's compile or link log with the
// program's name, so a shader mistake is found on the first run, not seen
// as a black screen. Needs a current GL context for its whole life.
// ---------------------------------------------------------------------------
#include <string>

#include <epoxy/gl.h>

namespace Engine {

class GLProgram {
public:
    GLProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such uniform (the driver may drop unused ones; setting -1 is harmless).
    GLint Location(const char* uniform) const { return glGetUniformLocation(_program, uniform); }
    GLuint Handle() const { return _program; }

private:
    GLuint Compile(GLenum stage, const char* source) const;

    std::string _name;
    GLuint _program = 0;
};

} // namespace Engine
