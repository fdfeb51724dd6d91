// The one place every shader source passes before the driver sees it: the target's preamble in
// place of the source's own first lines (GLSL ES rejects anything before #version).
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl/GLProgram.h"

namespace Engine {
namespace {

TEST(GLProgramSourceTest, TheTargetsPreambleReplacesLeadingBlankLinesAndTheVersionLine)
{
    const std::string preamble = GLTarget::ShaderPreamble();
    ASSERT_TRUE(preamble.starts_with("#version "));
    struct Case {
        const char* what;
        const char* source;
        const char* body;
    };
    const Case cases[] = {
        {"a raw string's leading newline", "\n#version 330 core\nvoid main() {}\n", "void main() {}\n"},
        {"blank lines with spaces and tabs", " \n\t\r\n  #version 330 core\nin vec3 p;\n", "in vec3 p;\n"},
        {"no version line", "\nuniform float u;\n", "uniform float u;\n"},
        {"defines after the version line", "#version 330 core\n#define CRACKS\nvoid main() {}", "#define CRACKS\nvoid main() {}"},
        {"only a version line", "#version 330 core", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GLProgram::ForTarget(c.source), preamble + c.body) << c.what;
}

} // namespace
} // namespace Engine
