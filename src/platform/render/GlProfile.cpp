/*
 * Settles the desktop profile: a 3.3 core context, with the matching version line for shaders.
 */
#include "platform/render/GlProfile.h"

namespace Orvane::Platform {

const int GlProfile::Major = 3;
const int GlProfile::Minor = 3;
const bool GlProfile::Es = false;
const char* const GlProfile::ShaderHeader = "#version 330 core\n";
const char* const GlProfile::OverlayVersion = "#version 330 core";

} // namespace Orvane::Platform
