// GlProgram's uniform table: each enum value reaches the uniform its name in the table says, a
// name the program lacks is harmless, and a value set by enum lands in that uniform. A program
// built when first used is built by that use, with the same table, and a body the driver
// refuses throws there instead of at construction.
#include "backends/GlProgram.h"
#include "GlTestWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(GlProgramTest, AProgramBuiltWhenFirstUsedIsBuiltByThatUse) {
    GlTestWindow gl;
    if (!gl.window)
        GTEST_SKIP() << gl.skipReason;
    GlProgram now("now", kVertex, kFragment, kNames);
    GlProgram later("later", kVertex, kFragment, kNames, {}, GlProgram::Build::WhenFirstUsed);
    EXPECT_TRUE(now.isBuilt());
    EXPECT_FALSE(later.isBuilt());
    later.use();
    ASSERT_TRUE(later.isBuilt());
    GLint id = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &id);
    EXPECT_NE(id, 0);
    for (const Uniform u : {Uniform::Tint, Uniform::Missing, Uniform::Scale})
        EXPECT_EQ(later.location(u) >= 0, now.location(u) >= 0);
    later.set(Uniform::Scale, 0.5f);
    GLfloat scale = 0.0f;
    glGetUniformfv(static_cast<GLuint>(id), later.location(Uniform::Scale), &scale);
    EXPECT_EQ(scale, 0.5f);

    // A location asked for first builds it too.
    GlProgram asked("asked", kVertex, kFragment, kNames, {}, GlProgram::Build::WhenFirstUsed);
    EXPECT_GE(asked.location(Uniform::Tint), 0);
    EXPECT_TRUE(asked.isBuilt());

    const char* const broken = "out vec4 fragColor; void main() { fragColor = nothing; }";
    EXPECT_THROW(GlProgram("broken now", kVertex, broken, kNames), std::runtime_error);
    GlProgram brokenLater("broken later", kVertex, broken, kNames, {},
                          GlProgram::Build::WhenFirstUsed);
    EXPECT_THROW(brokenLater.use(), std::runtime_error);
    EXPECT_FALSE(brokenLater.isBuilt());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace pb::test
