#include "backends/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace pb {
namespace {

std::string header(GLenum stage) {
    if (!GlProgram::contextIsEs())
        return "#version 330 core\n";
    std::string h = "#version 300 es\n";
    if (stage == GL_FRAGMENT_SHADER)
        h += "precision highp float;\nprecision highp sampler2DShadow;\n";
    return h;
}

GLuint compile(const std::string& label, GLenum stage, const std::string& defines,
               const char* body) {
    const std::string source = header(stage) + defines + body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(label + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
    }
    return shader;
}

} // namespace

bool GlProgram::contextIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

GlProgram::GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody,
                     std::span<const char* const> uniforms, const std::string& defines)
    : GlProgram(OnFirstUse{}, label, vertexBody, fragmentBody, uniforms, defines) {
#ifndef __EMSCRIPTEN__
    // A desktop driver gets these at once, so one it refuses shows where the renderer is made.
    // In the browser every program goes to the GPU process at its first use: the first menu
    // frame draws about half of them (software WebGL gets the low quality, with no
    // post-processing or shadow map), and compiling the rest first cost that frame about 50 ms.
    link();
#endif
}

GlProgram::GlProgram(OnFirstUse, const std::string& label, const char* vertexBody,
                     const char* fragmentBody, std::span<const char* const> uniforms,
                     const std::string& defines)
    : source_{label, vertexBody, fragmentBody, uniforms, defines} {}

void GlProgram::link() const {
    const Source& src = source_;
    const GLuint vs = compile(src.label, GL_VERTEX_SHADER, src.defines, src.vertexBody);
    GLuint fs = 0;
    try {
        fs = compile(src.label, GL_FRAGMENT_SHADER, src.defines, src.fragmentBody);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Detached, the shader objects go with glDeleteShader; attached, the program would keep
    // them for as long as it lives.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        glDeleteProgram(id);
        throw std::runtime_error(src.label + " program link: " + log);
    }
    locations_.reserve(src.uniforms.size());
    for (const char* name : src.uniforms)
        locations_.push_back(glGetUniformLocation(id, name));
    id_ = id;
    source_ = Source{};
}

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

void GlProgram::setMatrix(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace pb
