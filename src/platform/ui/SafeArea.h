#pragma once

#include "platform/scene/Component.h"

namespace Orvane::Platform {

// Keeps its element's rectangle on the screen's safe area, clear of notches and rounded
// corners; what is anchored inside it stays on the usable screen however the screen turns. Its
// parent covers the whole screen (a screen canvas, or an element stretched over one), so that
// backdrops can reach the edges while the content keeps clear of them.
//
// Growing with the text, it scales what it holds by the player's text size, so that boxes,
// buttons and icons grow with their words instead of the words shrinking into them; its own
// rectangle, in its own units, is the safe area divided by that growth, and what is anchored in
// it arranges itself in the smaller room.
class SafeArea : public Component {
public:
    bool growWithText = false;

    // Runs when its canvas lays out, before the children follow their anchors.
    void Fit();
    // How much larger than normal it draws what it holds; 1 unless it grows with the text.
    float Growth() const { return growth; }

private:
    float growth = 1.f;
};

} // namespace Orvane::Platform
