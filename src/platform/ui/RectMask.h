#pragma once

#include "platform/scene/Component.h"

namespace Orvane::Platform {

// Cuts the drawing of its element's branch to the element's rectangle, so a stripe swept across
// a badge or a list scrolled in a window shows only inside it.
class RectMask : public Component {};

} // namespace Orvane::Platform
