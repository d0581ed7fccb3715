#pragma once

#include "platform/resources/Json.h"
#include "platform/ui/Graphic.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// A label. With rich text on, `<color=red>…</color>` and `<color=#RRGGBB[AA]>…</color>` colour
// parts of it and `<s>…</s>` strikes parts through (a price the player cannot pay, told by more
// than its colour); the tags stay in `text` (the shop reads them back) and are resolved when drawn.
class Text : public Graphic {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 32.f; // canvas units
    Alignment alignment = Alignment::Center;
    bool richText = true;

    struct Run {
        std::string text;
        Color color;
        bool struck = false;
        bool operator==(const Run&) const = default;
    };
    // The text cut into runs of one colour, tags removed; unknown or unbalanced tags stay as
    // written, as a label shows what it cannot read rather than losing it.
    std::vector<Run> Runs() const;
    // The text as the player reads it.
    std::string PlainText() const;

    // Every label's size is multiplied by this, the player's text size (1, 1.25, 1.5). A text too
    // large for its rectangle at that size is drawn smaller, as large as fits: the longest words
    // of any language stay inside their boxes.
    static float Scale() { return scale; }
    static void SetScale(float value) { scale = value > 0.f ? value : 1.f; }

    // How wide a plain text is at a line height of `size` (any unit: the result is in the same), in
    // the labels' bold face, so that what stands after a text can be placed after it. With the
    // renderer's font loaded that font measures; without one (a headless run) the face's own
    // advances measure, which the renderer's agree with within a few per cent.
    static float Width(std::string_view plain, float size);
    using Measure = std::function<float(std::string_view, float)>;
    static void SetMeasure(Measure measure) { measurer = std::move(measure); }

    // Named colours of the markup, and #RRGGBB[AA]; false for anything else.
    static bool ParseColor(std::string_view name, Color& color);

private:
    static inline float scale = 1.f;
    static inline Measure measurer;
};

void from_json(const Json& j, Text& text);

} // namespace Orvane::Platform
