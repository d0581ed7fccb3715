#include "ui/TextFit.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

namespace {
// The label's size in its own units as it is drawn: the player's text size, less what the safe
// areas it lies in have already given it by growing.
float DrawnSize(const Text& text) {
    float size = text.fontSize * Text::Scale();
    for (const Transform* t = &text.GetTransform(); t; t = t->Parent())
        if (const auto* safe = t->Owner().GetComponent<SafeArea>()) size /= safe->Growth();
    return size;
}

// The font the renderer draws with measures a few per cent off the estimate a headless run uses;
// the box keeps that much spare, so it never wraps a line more than it was given room for.
constexpr float Spare = 1.06f;

void SetLength(RectTransform& rect, int axis, float length) {
    if (std::abs(rect.sizeDelta[axis] - length) > 0.01f) rect.sizeDelta[axis] = length;
}
} // namespace

size_t TextFit::Lines(const std::string& plain, float size, float width) {
    const std::vector<UiRenderer::Piece> pieces{{plain, Color::White()}};
    return UiRenderer::Wrap(pieces, width / Spare,
                            [size](std::string_view s) { return Text::Width(s, size); })
        .size();
}

void TextFit::Fit() {
    auto* text = GetComponent<Text>();
    auto* rect = GetComponent<RectTransform>();
    if (!text || !rect) return;
    if (least < 0.f) least = rect->sizeDelta[across ? 0 : 1];
    if (leastHeight < 0.f) leastHeight = rect->sizeDelta.y;
    RectTransform* outer = holder.Get();
    if (outer && holderLeast < 0.f) holderLeast = outer->sizeDelta.x;
    const float size = DrawnSize(*text);
    const std::string plain = text->PlainText();
    float width = rect->Size().x;
    if (across) {
        width = std::max(least, Text::Width(plain, size) * Spare);
        if (most > 0.f) width = std::min(width, std::max(most, least));
        SetLength(*rect, 0, width);
        if (outer) SetLength(*outer, 0, std::max(holderLeast, rect->AnchoredPosition().x + width));
    }
    if (width <= 0.f) return;
    const float lines = static_cast<float>(Lines(plain, size, width));
    const float height = size * lines * Spare;
    SetLength(*rect, 1, across ? std::max(leastHeight, height) : std::max(least, height));
}

} // namespace Orvane
