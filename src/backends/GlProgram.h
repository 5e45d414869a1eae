// GlProgram: one linked GLSL program built from shader bodies that are valid both as GLSL 3.30
// core and GLSL ES 3.00 (the version line and precision are prepended here). Uniform locations
// are looked up once and cached. Created by the renderers; needs a current GL context.
#pragma once

#include "backends/GlApi.h"
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

namespace pb {

class GlProgram {
  public:
    // Compiles and links; throws std::runtime_error naming `label` with the driver's log.
    // `defines` ("#define NAME\n" lines) go before both bodies, to build a variant of them.
    GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody,
              const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint location(const char* name);
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, glm::vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, glm::ivec2 v) { glUniform2i(location(name), v.x, v.y); }
    void set(const char* name, glm::vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, glm::vec4 v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m);

    // True when the context is OpenGL ES, so shaders get the ES version line.
    static bool contextIsEs();

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace pb
