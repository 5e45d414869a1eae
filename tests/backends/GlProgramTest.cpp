// GlProgram's uniform table: each enum value reaches the uniform its name in the table says, a
// name the program lacks is harmless, and a value set by enum lands in that uniform.
#include "backends/GlProgram.h"
#include "GlTestWindow.h"

#include <gtest/gtest.h>

namespace pb::test {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 aPos;
uniform float uScale;
void main() { gl_Position = vec4(aPos * uScale, 0.0, 1.0); }
)";
const char* const kFragment = R"(
out vec4 fragColor;
uniform vec4 uTint;
void main() { fragColor = uTint; }
)";

// Out of the shaders' order on purpose, with a name neither shader has.
enum class Uniform { Tint, Missing, Scale };
constexpr const char* kNames[] = {"uTint", "uMissing", "uScale"};

TEST(GlProgramTest, EachEnumValueSetsTheUniformItsTableNames) {
    GlTestWindow gl;
    if (!gl.window)
        GTEST_SKIP() << gl.skipReason;
    GlProgram program("table test", kVertex, kFragment, kNames);
    EXPECT_GE(program.location(Uniform::Tint), 0);
    EXPECT_GE(program.location(Uniform::Scale), 0);
    EXPECT_NE(program.location(Uniform::Tint), program.location(Uniform::Scale));
    EXPECT_EQ(program.location(Uniform::Missing), -1);

    program.use();
    program.set(Uniform::Tint, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    program.set(Uniform::Scale, 0.5f);
    program.set(Uniform::Missing, 3.0f); // ignored by GL, as a missing name always was
    GLint id = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &id);
    GLfloat tint[4] = {}, scale = 0.0f;
    glGetUniformfv(static_cast<GLuint>(id), program.location(Uniform::Tint), tint);
    glGetUniformfv(static_cast<GLuint>(id), program.location(Uniform::Scale), &scale);
    EXPECT_EQ(tint[0], 0.25f);
    EXPECT_EQ(tint[2], 0.75f);
    EXPECT_EQ(scale, 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace pb::test
