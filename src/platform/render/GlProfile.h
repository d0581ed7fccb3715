#pragma once

namespace Orvane::Platform {

// Which GL this build draws with: the desktop's OpenGL 3.3 core profile, or OpenGL ES 3.0 (WebGL 2) in a
// browser. The build picks the definitions (render/GlProfile.cpp or web/GlProfile.cpp).
struct GlProfile {
    // The context to ask the window for.
    static const int Major;
    static const int Minor;
    static const bool Es;
    // The first lines of every shader: the language version and, for ES, the default precisions. The shaders
    // are written for the desktop and begin with its "#version 330 core" line, which this replaces.
    static const char* const ShaderHeader;
    // The version line the overlay library's shaders get.
    static const char* const OverlayVersion;
};

} // namespace Orvane::Platform
