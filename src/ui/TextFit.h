#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

#include <cstddef>
#include <string>

namespace Orvane {

// Keeps a label's box as large as its text at the size the player reads it, and never smaller than
// the template made it: a box that grows with what it says, in every language and at every text
// size, rather than squeezing the words into it. Down (`across` off), the box takes the height of
// the lines its width wraps the text to; across, the width of the text on one line, up to `most`
// (when above 0), past which the text wraps and the box takes its lines' height; the element
// holding the label (`holder`, when set) widens with it.
class TextFit : public Platform::Component {
public:
    bool across = false;
    float most = 0.f;
    Platform::Ref<Platform::RectTransform> holder;

    // Fits the box to the text now; runs every frame after the updates.
    void Fit();

protected:
    void OnAfterUpdate() override { Fit(); }

private:
    // The template's size, taken the first time, as the least.
    float least = -1.f, leastHeight = -1.f, holderLeast = -1.f;
    // The lines `plain` wraps to at `size` in a box `width` wide.
    static size_t Lines(const std::string& plain, float size, float width);
};

} // namespace Orvane
