/*
 * Works out the stick's rectangle from two preferences, its side and whether it floats, and sets
 * the stick's own mode to match. Apply computes the whole layout afresh, so it can run any number
 * of times: once on enabling, then on each preference change until disabling.
 */
#include "player/StickPlacement.h"

#include "persistence/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/Joy.h"

namespace Orvane {

using namespace Platform;

void StickPlacement::OnEnable() {
    // The event reports only later changes, so preferences changed while this was disabled are
    // picked up here.
    Apply();
    Preferences::onChanged.Add(this, &StickPlacement::Apply);
}

void StickPlacement::OnDisable() {
    Preferences::onChanged.Remove(this, &StickPlacement::Apply);
}

void StickPlacement::Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Preferences::StickSide side = Preferences::Stick();
    const bool floating = Preferences::FloatingStick();
    // A side stick's area takes half the floating width, so two thumbs' halves never meet.
    glm::vec2 size = floating ? FloatingArea : FixedArea;
    if (floating && side != Preferences::StickSide::Centre) size.x = FloatingArea.x * 0.5f;
    const float anchorX = side == Preferences::StickSide::Left    ? 0.f
                          : side == Preferences::StickSide::Right ? 1.f
                                                                  : 0.5f;
    // The pivot is the centre, so half the width goes on top of Margin: a fixed stick on the left
    // gets 24 + 260 = 284, on the right -284.
    const float x = side == Preferences::StickSide::Left    ? Margin + size.x * 0.5f
                    : side == Preferences::StickSide::Right ? -(Margin + size.x * 0.5f)
                                                            : 0.f;
    const float y = floating ? Margin * 0.5f + size.y * 0.5f : FixedLift;
    rect->anchorMin = rect->anchorMax = {anchorX, 0.f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition({x, y});
    if (Joy* joy = GetComponent<Joy>()) {
        // Read before constrained is overwritten, since the alpha is restored only on the change
        // from floating to fixed.
        const bool wasFloating = !joy->constrained;
        joy->constrained = !floating;
        joy->autoHide = floating;
        // A fixed stick is always there to be seen.
        if (wasFloating && !floating)
            if (CanvasGroup* group = joy->canvasGroup.Get()) group->SetAlpha(1.f);
    }
}

} // namespace Orvane
