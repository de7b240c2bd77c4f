#pragma once
// The GL entry points the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or
// OpenGL ES 3.0 (WebGL 2) in the web build, where the browser provides them. The renderer uses
// only what both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// The first line of every shader: GLSL 3.30 on the desktop, GLSL ES 3.00 with its precisions on
// the web. The sources are written once in the language both share.
#ifdef __EMSCRIPTEN__
#define TALLOWFEN_GLSL_VERSION "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#else
#define TALLOWFEN_GLSL_VERSION "#version 330 core\n"
#endif
