// The one trivial shader program the bare-window baselines compile (parkbay_empty_window
// --shader and parkbay_floor_window): a full-screen triangle in one flat colour, so the driver's
// shader compiler is loaded and used as in any GL program that draws. 0 when it does not link.
#pragma once

#include <epoxy/gl.h>

#include <utility>

inline GLuint trivialGlProgram() {
    const char* vs = "#version 330 core\n"
                     "void main() { vec2 p = vec2(float((gl_VertexID << 1) & 2), "
                     "float(gl_VertexID & 2)); gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }\n";
    const char* fs =
        "#version 330 core\nout vec4 c; void main() { c = vec4(0.2, 0.5, 0.8, 1.0); }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, text] :
         {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}
