#include "engine/render/gl/GLProgram.h"

#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

// The status of a compile (shader) or a link (program); when it failed, deletes the object and throws
// `failure` followed by the driver's log.
void Require(GLuint object, bool isProgram, const std::string& failure) {
    GLint ok = GL_FALSE;
    if (isProgram) glGetProgramiv(object, GL_LINK_STATUS, &ok);
    else glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return;
    const std::string log = InfoLog(object, isProgram);
    if (isProgram) glDeleteProgram(object);
    else glDeleteShader(object);
    throw std::runtime_error(failure + log);
}
} // namespace

GLProgram::GLProgram(std::string name, const char* vertexSource, const char* fragmentSource) : _name(std::move(name)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    Require(_program, true, "Shader program '" + _name + "' does not link: ");
}

GLint GLProgram::Location(const char* uniform) const {
    auto it = _locations.find(std::string_view(uniform));
    if (it == _locations.end()) it = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
    return it->second;
}

GLProgram::~GLProgram() {
    if (_program) glDeleteProgram(_program);
}

GLuint GLProgram::Compile(GLenum stage, const char* source) const {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Require(shader, false,
            "Shader '" + _name + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") + " stage does not compile: ");
    return shader;
}

} // namespace Engine
