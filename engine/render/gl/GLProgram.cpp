/*
 * Compiles a vertex and a fragment shader, links them and looks up uniforms by name. The
 * constructor sends both sources through Compile, which rewrites them with ForTarget, and Require
 * turns a failed compile or link into an exception after deleting the failed object. Since a
 * throwing constructor never reaches the destructor, each failure path frees what was made before
 * it.
 */
#include "engine/render/gl/GLProgram.h"

#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero, so 0 or 1 means no text; one zeroed byte is
    // still kept so that the result is a valid empty string.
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
    // Read before the object is deleted, because the log goes with it.
    const std::string log = InfoLog(object, isProgram);
    if (isProgram) glDeleteProgram(object);
    else glDeleteShader(object);
    throw std::runtime_error(failure + log);
}
} // namespace

GLProgram::GLProgram(std::string name, const char* vertexSource, const char* fragmentSource) : _name(std::move(name)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // Compile cleans up its own failed shader, but the finished vertex shader would leak without
    // this.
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
    // Attached shaders are only marked here and go when the program is deleted, so the program
    // needs no handles to them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    Require(_program, true, "Shader program '" + _name + "' does not link: ");
}

// The driver is asked once per name and a -1 is remembered too. The lookup takes a string_view, so
// only a first request builds a string key.
GLint GLProgram::Location(const char* uniform) const {
    auto it = _locations.find(std::string_view(uniform));
    if (it == _locations.end()) it = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
    return it->second;
}

GLProgram::~GLProgram() {
    if (_program) glDeleteProgram(_program);
}

// "\n\n#version 330\nvoid main(){}" becomes the preamble followed by "void main(){}". A #version
// that comes after other text, such as a comment, is left in place, and a blank source yields the
// preamble alone.
std::string GLProgram::ForTarget(std::string_view source) {
    // Blank lines first, then the source's own #version line (if any), give way to the target's preamble:
    // GLSL ES wants its #version on the very first line.
    std::size_t start = 0;
    while (start < source.size()) {
        const std::size_t end = source.find('\n', start);
        const std::string_view line = source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) break;
        start = end == std::string_view::npos ? source.size() : end + 1;
    }
    std::string_view rest = source.substr(start);
    const std::size_t firstText = rest.find_first_not_of(" \t");
    if (firstText != std::string_view::npos && rest.substr(firstText).starts_with("#version")) {
        const std::size_t end = rest.find('\n');
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return std::string(GLTarget::ShaderPreamble()).append(rest);
}

GLuint GLProgram::Compile(GLenum stage, const char* source) const {
    const GLuint shader = glCreateShader(stage);
    const std::string text = ForTarget(source);
    // Points into `text`, which has to live until glShaderSource has copied it; the null length
    // array means the string ends at its zero.
    const char* textPointer = text.c_str();
    glShaderSource(shader, 1, &textPointer, nullptr);
    glCompileShader(shader);
    Require(shader, false,
            "Shader '" + _name + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") + " stage does not compile: ");
    return shader;
}

} // namespace Engine
