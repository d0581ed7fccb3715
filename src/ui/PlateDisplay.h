#pragma once

#include "platform/base/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BlockDisplay.h"

namespace Orvane {

// A plate over a block that turns from red to green with progress; scenes bind it.
class PlateDisplay : public BlockDisplay {
public:
    static constexpr Platform::Color SuccessColor{0.654f, 0.89f, 0.258f, 1.f};

    Platform::Ref<Platform::Text> count;
    Platform::Ref<Platform::Image> bg;

    Platform::Text* Count() const { return count.Get(); }
    // Clamped to 0..1.
    void SetProgress(float progress);
};

void from_json(const Platform::Json& j, PlateDisplay& display);

} // namespace Orvane
