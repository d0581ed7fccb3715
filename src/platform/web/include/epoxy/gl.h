#pragma once

// The browser's WebGL 2 is OpenGL ES 3.0 with its entry points linked in directly: no loader.
#include <GLES3/gl3.h>
