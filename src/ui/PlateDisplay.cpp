/*
 * Extends the block display with a background tinted by progress, written straight to the image on
 * each SetProgress call.
 */
#include "ui/PlateDisplay.h"

#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, PlateDisplay& display) {
    from_json(j, static_cast<BlockDisplay&>(display));
    Read(j, "count", display.count);
    Read(j, "bg", display.bg);
}

void PlateDisplay::SetProgress(float progress) {
    Image* b = bg.Get();
    if (!b) return;
    // Weighted so that the ends are the two colours exactly.
    float t = Mathf::Clamp01(progress);
    // At 0.5 the mix is about (0.827, 0.445, 0.129), halfway between red and SuccessColor.
    constexpr Color red{1.f, 0.f, 0.f, 1.f};
    b->color = {red.r * (1.f - t) + SuccessColor.r * t, red.g * (1.f - t) + SuccessColor.g * t,
                red.b * (1.f - t) + SuccessColor.b * t, red.a * (1.f - t) + SuccessColor.a * t};
}

} // namespace Orvane
