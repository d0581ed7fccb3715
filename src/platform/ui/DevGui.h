#pragma once

#include "platform/base/Math.h"

#include <string_view>

namespace Orvane::Platform {

// Immediate-mode controls for the developer windows, drawn on each overlay pass. Rectangles are
// pixels from the top left of the screen, or of the window for controls inside one; sizes of
// fonts are in pixels. Outside an overlay pass (headless runs) nothing is drawn and no button
// reports a press.
class DevGui {
public:
    static bool Available();
    // A button standing alone on the screen.
    static bool Button(std::string_view label, const Rect& rect, float fontSize);
    // A line of text standing alone on the screen, centred in the rectangle.
    static void Label(std::string_view text, const Rect& rect, float fontSize);
    // A titled window; controls until EndWindow go inside it. False when it is not drawn (no
    // overlay, or collapsed); EndWindow is still due.
    static bool BeginWindow(std::string_view title, const Rect& rect, float fontSize);
    static void EndWindow();
    static bool WindowButton(std::string_view label, const Rect& rect);
    static void WindowLabel(std::string_view text, const Rect& rect, bool centred);
};

} // namespace Orvane::Platform
