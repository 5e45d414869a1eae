// GlProgram: one linked GLSL program built from shader bodies that are valid both as GLSL 3.30
// core and GLSL ES 3.00 (the version line and precision are prepended here). The uniforms its
// users set are named once, as a table in the order of an enum of theirs: their locations are
// looked up when the program links, and a draw sets them by enum value, with no name look-up.
// A program a screen may never draw with (a variant for another setting or render scale) can be
// built on its first use() instead: the driver keeps about 0.5 MB for every linked program.
// Created by the renderers; needs a current GL context.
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
    // Compiles and links (in the browser at the first use, as OnFirstUse below); throws
    // std::runtime_error naming `label` with the driver's log.
    // `uniforms` names the uniforms in the order of the enum its users set them by (a uniform
    // the driver left out gets location -1, which GL ignores). `defines` ("#define NAME\n"
    // lines) go before both bodies, to build a variant of them.
    GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody,
              std::span<const char* const> uniforms, const std::string& defines = {});
    // Built on the first use() (or location()); the bodies and the uniform table must outlive
    // it, as the renderers' constant tables do. A build that fails then throws from use().
    struct OnFirstUse {};
    GlProgram(OnFirstUse, const std::string& label, const char* vertexBody,
              const char* fragmentBody, std::span<const char* const> uniforms,
              const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const {
        build();
        glUseProgram(id_);
    }
    // Whether the program has been compiled and linked (tests of the deferred build read it).
    bool built() const { return id_ != 0; }
    template <typename Slot> GLint location(Slot slot) const {
        static_assert(std::is_enum_v<Slot>);
        build();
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
    // What a deferred build needs; emptied once it is built.
    struct Source {
        std::string label;
        const char* vertexBody = nullptr;
        const char* fragmentBody = nullptr;
        std::span<const char* const> uniforms;
        std::string defines;
    };
    void build() const {
        if (!id_)
            link();
    }
    void link() const;
    static void setMatrix(GLint location, const glm::mat4& m);

    mutable Source source_;
    mutable GLuint id_ = 0;
    mutable std::vector<GLint> locations_; // by the users' enum value
};

} // namespace pb
