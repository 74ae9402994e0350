// The browser's OpenGL: WebGL 2 through emscripten's GLES 3 header, in place of libepoxy's loader.
#pragma once

#include <GLES3/gl3.h>
