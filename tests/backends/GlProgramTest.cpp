// GlProgram's uniform table: each enum value reaches the uniform its name in the table says, a
// name the program lacks is harmless, and a value set by enum lands in that uniform. A program
// built on first use is not compiled before it, is then the same program, and a body that does
// not compile fails at that first use, not at construction.
#include "backends/GlProgram.h"
#include "GlTestWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

TEST(GlProgramTest, ADeferredProgramIsBuiltAtItsFirstUseAndWorksAsAnEagerOne) {
    GlTestWindow gl;
    if (!gl.window)
        GTEST_SKIP() << gl.skipReason;
    GLint before = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &before);
    GlProgram program(GlProgram::OnFirstUse{}, "deferred test", kVertex, kFragment, kNames);
    EXPECT_FALSE(program.built());
    program.use();
    ASSERT_TRUE(program.built());
    GLint id = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &id);
    EXPECT_NE(id, before);
    EXPECT_GE(program.location(Uniform::Tint), 0);
    EXPECT_EQ(program.location(Uniform::Missing), -1);
    program.set(Uniform::Scale, 0.5f);
    GLfloat scale = 0.0f;
    glGetUniformfv(static_cast<GLuint>(id), program.location(Uniform::Scale), &scale);
    EXPECT_EQ(scale, 0.5f);
    // A second use neither builds again nor switches to another program.
    program.use();
    GLint again = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &again);
    EXPECT_EQ(again, id);

    // Asking for a location builds it too (a draw may read one before its first use()).
    GlProgram byLocation(GlProgram::OnFirstUse{}, "deferred by location", kVertex, kFragment,
                         kNames);
    EXPECT_GE(byLocation.location(Uniform::Scale), 0);
    EXPECT_TRUE(byLocation.built());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlProgramTest, ADeferredProgramThatDoesNotCompileFailsAtItsFirstUse) {
    GlTestWindow gl;
    if (!gl.window)
        GTEST_SKIP() << gl.skipReason;
    const char* const broken = "out vec4 fragColor;\nvoid main() { fragColor = nonsense; }\n";
    EXPECT_THROW(GlProgram("broken eager", kVertex, broken, kNames), std::runtime_error);
    GlProgram deferred(GlProgram::OnFirstUse{}, "broken deferred", kVertex, broken, kNames);
    EXPECT_FALSE(deferred.built());
    try {
        deferred.use();
        ADD_FAILURE() << "a broken program built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken deferred"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(deferred.built());
}

} // namespace
} // namespace pb::test
