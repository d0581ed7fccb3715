#pragma once

#include "platform/resources/Json.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace Orvane::Platform {

// A label. With rich text on, `<color=red>…</color>` and `<color=#RRGGBB[AA]>…</color>` colour
// parts of it; the tags stay in `text` (the shop reads them back) and are resolved when drawn.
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
        bool operator==(const Run&) const = default;
    };
    // The text cut into runs of one colour, tags removed; unknown or unbalanced tags stay as
    // written, as a label shows what it cannot read rather than losing it.
    std::vector<Run> Runs() const;
    // The text as the player reads it.
    std::string PlainText() const;

    // Named colours of the markup, and #RRGGBB[AA]; false for anything else.
    static bool ParseColor(std::string_view name, Color& color);
};

void from_json(const Json& j, Text& text);

} // namespace Orvane::Platform
