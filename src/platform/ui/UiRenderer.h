#pragma once

#include "platform/base/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

class Engine;

// Draws the engine's UI trees over the 3D picture with Draw2D: world canvases first (panels over
// blocks, through the main camera), then the screen canvases by sorting order, each in hierarchy
// order, so that later siblings cover earlier ones as the pointer expects. Does nothing outside
// a drawn frame.
class UiRenderer {
public:
    static void Draw(Engine& engine);

    // The labels of the last drawn frame that did not fit their boxes, even drawn smaller, or were
    // drawn smaller than the player's text size allows: on the screen, whose layouts grow with the
    // text, at less than `Kept` of the size asked for; on panels in the world, which keep their
    // size, at less than `Cramped` of the size laid out for. "name: text" each. The checks of the
    // layout in every language and text size read it.
    static constexpr float Kept = 0.9f, Cramped = 0.7f;
    static const std::vector<std::string>& Crowded();

    // A piece of a text line in one colour, with its width in pixels.
    struct Piece {
        std::string_view text;
        Color color;
        float width = 0.f;
        bool struck = false;
    };
    using Line = std::vector<Piece>;
    // Breaks coloured runs into lines no wider than `maxWidth` pixels, at spaces and newlines; a
    // word longer than a line stands alone on its own line. `measure` gives a string's width.
    template <class Measure>
    static std::vector<Line> Wrap(const std::vector<Piece>& runs, float maxWidth, Measure measure);

    // The lines at the largest size, up to `size`, at which they fit the rectangle: no line wider
    // than it and, when there are several, all of them within its height (a single line may be as
    // tall as `room`, the size the text was laid out for). `measure(text, size)` gives a width.
    struct Fitted {
        float size;
        std::vector<Line> lines;
        // False when even the smallest size runs over the rectangle.
        bool fits = true;
    };
    template <class Measure>
    static Fitted Fit(const std::vector<Piece>& runs, const Rect& r, float size, float room, Measure measure);
};

template <class Measure>
UiRenderer::Fitted UiRenderer::Fit(const std::vector<Piece>& runs, const Rect& r, float size, float room,
                                   Measure measure) {
    // Never below half the size asked for: a text that small is no more readable than one that
    // runs over its box.
    const float smallest = size * 0.5f;
    for (;;) {
        auto lines =
            Wrap(runs, std::max(r.width, size), [&](std::string_view s) { return measure(s, size); });
        bool fits = true;
        for (const Line& line : lines) {
            float width = 0.f;
            for (const Piece& p : line)
                width += p.width;
            if (width > r.width + 0.5f) fits = false;
        }
        const float height = size * static_cast<float>(lines.size());
        if (height > std::max(lines.size() > 1 ? r.height : room, r.height) + 0.5f) fits = false;
        if (fits || size * 0.92f < smallest) return {size, std::move(lines), fits};
        size *= 0.92f;
    }
}

template <class Measure>
std::vector<UiRenderer::Line> UiRenderer::Wrap(const std::vector<Piece>& runs, float maxWidth,
                                               Measure measure) {
    std::vector<Line> lines(1);
    float width = 0.f;
    for (const Piece& run : runs) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                lines.emplace_back();
                width = 0.f;
                rest.remove_prefix(1);
                continue;
            }
            // A word and the spaces after it.
            size_t end = rest.find_first_of(" \n");
            if (end == std::string_view::npos) end = rest.size();
            while (end < rest.size() && rest[end] == ' ')
                ++end;
            std::string_view word = rest.substr(0, end);
            float w = measure(word);
            if (width > 0.f && width + w > maxWidth) {
                // Spaces at a line's end take no room.
                size_t trimmed = word.find_last_not_of(' ');
                float wTrim = trimmed == std::string_view::npos ? 0.f : measure(word.substr(0, trimmed + 1));
                if (width + wTrim > maxWidth) {
                    if (!lines.back().empty()) {
                        Piece& last = lines.back().back();
                        size_t keep = last.text.find_last_not_of(' ');
                        if (keep != std::string_view::npos && keep + 1 < last.text.size()) {
                            last.text = last.text.substr(0, keep + 1);
                            last.width = measure(last.text);
                        }
                    }
                    lines.emplace_back();
                    width = 0.f;
                }
            }
            lines.back().push_back({word, run.color, w, run.struck});
            width += w;
            rest.remove_prefix(end);
        }
    }
    return lines;
}

} // namespace Orvane::Platform
