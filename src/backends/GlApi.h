// GlApi: the one include for OpenGL in the backends. On the desktop the functions come through
// libepoxy (a GL 3.3 core context); in the browser Emscripten provides WebGL 2 with the OpenGL
// ES 3.0 names, which the renderer's shaders and calls keep to.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
