#pragma once

#include "platform/scene/Component.h"

namespace Orvane::Platform {

// Keeps its element's rectangle on the screen's safe area, clear of notches and rounded
// corners; what is anchored inside it stays on the usable screen however the screen turns. Its
// parent covers the whole screen (a screen canvas, or an element stretched over one), so that
// backdrops can reach the edges while the content keeps clear of them.
class SafeArea : public Component {
public:
    // Runs when its canvas lays out, before the children follow their anchors.
    void Fit();
};

} // namespace Orvane::Platform
