// GlProgram: one linked GLSL program built from shader bodies that are valid both as GLSL 3.30
// core and GLSL ES 3.00 (the version line and precision are prepended here). The uniforms its
// users set are named once, as a table in the order of an enum of theirs: their locations are
// looked up when the program links, and a draw sets them by enum value, with no name look-up.
// A variant the first frames may not draw can be built at its first use instead, so the
// renderer's start and the first frame do not wait for it. Created by the renderers; needs a
// current GL context.
#pragma once

#include "backends/GlApi.h"
#include <cassert>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace pb {

class GlProgram {
  public:
    // When the program is compiled and linked: at once, or at its first use (use(), location(),
    // set()), which then throws what building it threw. The bodies and the table are kept
    // until then, so they must outlive the program (they are the renderers' constants).
    enum class Build { Now, WhenFirstUsed };

    // Compiles and links; throws std::runtime_error naming `label` with the driver's log.
    // `uniforms` names the uniforms in the order of the enum its users set them by (a uniform
    // the driver left out gets location -1, which GL ignores). `defines` ("#define NAME\n"
    // lines) go before both bodies, to build a variant of them.
    GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody,
              std::span<const char* const> uniforms, const std::string& defines = {},
              Build when = Build::Now);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(built()); }
    // Whether the program has been compiled and linked.
    bool isBuilt() const { return id_ != 0; }
    template <typename Slot> GLint location(Slot slot) const {
        static_assert(std::is_enum_v<Slot>);
        built();
        assert(static_cast<std::size_t>(slot) < locations_.size()); // the table names them all
        return locations_[static_cast<std::size_t>(slot)];
    }
    template <typename Slot> void set(Slot slot, int v) { glUniform1i(location(slot), v); }
    template <typename Slot> void set(Slot slot, float v) { glUniform1f(location(slot), v); }
    template <typename Slot> void set(Slot slot, glm::vec2 v) {
        glUniform2f(location(slot), v.x, v.y);
    }
    template <typename Slot> void set(Slot slot, glm::ivec2 v) {
        glUniform2i(location(slot), v.x, v.y);
    }
    template <typename Slot> void set(Slot slot, glm::vec3 v) {
        glUniform3f(location(slot), v.x, v.y, v.z);
    }
    template <typename Slot> void set(Slot slot, glm::vec4 v) {
        glUniform4f(location(slot), v.x, v.y, v.z, v.w);
    }
    template <typename Slot> void set(Slot slot, const glm::mat4& m) {
        setMatrix(location(slot), m);
    }

    // True when the context is OpenGL ES, so shaders get the ES version line.
    static bool contextIsEs();

  private:
    static void setMatrix(GLint location, const glm::mat4& m);
    GLuint built() const {
        if (!id_)
            build();
        return id_;
    }
    void build() const;

    std::string label_;
    const char* vertexBody_;
    const char* fragmentBody_;
    std::span<const char* const> uniformNames_;
    std::string defines_;
    // Built by the first use of a program built when first used.
    mutable GLuint id_ = 0;
    mutable std::vector<GLint> locations_; // by the users' enum value
};

} // namespace pb
