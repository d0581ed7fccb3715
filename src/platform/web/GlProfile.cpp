/*
 * Sets the page's graphics profile to OpenGL ES 3.0, with the matching opening lines for shader
 * sources.
 */
#include "platform/render/GlProfile.h"

namespace Orvane::Platform {

const int GlProfile::Major = 3;
const int GlProfile::Minor = 0;
const bool GlProfile::Es = true;
// The version directive has to come first; GLSL ES gives fragment floats and shadow samplers no
// default precision.
const char* const GlProfile::ShaderHeader = "#version 300 es\n"
                                            "precision highp float;\n"
                                            "precision highp int;\n"
                                            "precision highp sampler2D;\n"
                                            "precision highp sampler2DShadow;\n";
const char* const GlProfile::OverlayVersion = "#version 300 es";

} // namespace Orvane::Platform
