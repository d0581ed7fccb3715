/*
 * Cuts a label's marked-up string into runs by colour and strike, and tells how wide a plain
 * string is. Runs reads the tags with a stack of colours and a count of open strikes, asking
 * ParseColor about each colour tag. PlainText joins what Runs returns, so both agree on which tags
 * count. Width goes to the shared measurer when one is set and adds up per-character shares
 * otherwise.
 */
#include "platform/ui/Text.h"

#include <array>
#include <cctype>
#include <utility>

namespace Orvane::Platform {

// Without a measurer the shares are summed first and scaled once at the end: "1,250" is four
// figures and a comma, 4 * 0.598 + 0.31 = 2.702, so 54.04 at size 20.
float Text::Width(std::string_view plain, float size) {
    if (measurer) return measurer(plain, size);
    // DejaVu Sans Bold's advances over its line height (ascent less descent): figures are all as
    // wide, separators and spaces half that; a letter is taken as an average one.
    float em = 0.f;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Plain char may be signed, and the comparisons with 0xC2 and 0xA0 below would then fail.
        const auto c = static_cast<unsigned char>(plain[i]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte of the letter before
        if (c >= '0' && c <= '9')
            em += 0.598f;
        else if (c == ' ' || c == ',' || c == '.' || c == '\'')
            em += 0.31f;
        else if (c == 0xC2 && i + 1 < plain.size() && static_cast<unsigned char>(plain[i + 1]) == 0xA0)
            em += 0.31f; // a no-break space
        else
            em += 0.65f;
    }
    return em * size;
}

// The result is written only on success, so the caller's colour survives a name that is not
// understood. Names match exactly, in lower case; hex digits may be in either case.
bool Text::ParseColor(std::string_view name, Color& color) {
    static constexpr std::array<std::pair<std::string_view, Color>, 12> named{{
        {"red", {1.f, 0.f, 0.f, 1.f}},
        {"green", {0.f, 0.5f, 0.f, 1.f}},
        {"lime", {0.f, 1.f, 0.f, 1.f}},
        {"blue", {0.f, 0.f, 1.f, 1.f}},
        {"white", {1.f, 1.f, 1.f, 1.f}},
        {"black", {0.f, 0.f, 0.f, 1.f}},
        {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
        {"orange", {1.f, 0.65f, 0.f, 1.f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.f}},
        {"cyan", {0.f, 1.f, 1.f, 1.f}},
        {"magenta", {1.f, 0.f, 1.f, 1.f}},
    }};
    for (const auto& [n, c] : named)
        if (n == name) {
            color = c;
            return true;
        }
    // Room for # and six or eight digits. Testing the length first also keeps name[0] from being
    // read on an empty name.
    if (name.size() != 7 && name.size() != 9) return false;
    if (name[0] != '#') return false;
    float channels[4] = {0.f, 0.f, 0.f, 1.f};
    // Two digits to a channel: #FF8000 gives 255, 128 and 0, so 1, about 0.502 and 0. Alpha stays
    // 1 unless a fourth pair replaces it.
    for (size_t i = 1, k = 0; i < name.size(); i += 2, ++k) {
        int value = 0;
        for (size_t d = i; d < i + 2; ++d) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(name[d])));
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
            value = value * 16 + (ch <= '9' ? ch - '0' : ch - 'a' + 10);
        }
        channels[k] = static_cast<float>(value) / 255.f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<Text::Run> Text::Runs() const {
    std::vector<Run> runs;
    int struck = 0;
    // Joins a part to the run before it when colour and strike are equal, so a tag that changes
    // nothing does not split the text. The strike count is captured by reference and read at each
    // call.
    auto emit = [&](std::string_view part, const Color& c) {
        if (part.empty()) return;
        if (!runs.empty() && runs.back().color == c && runs.back().struck == (struck > 0))
            runs.back().text += part;
        else
            runs.push_back({std::string(part), c, struck > 0});
    };
    if (!richText) {
        emit(text, color);
        return runs;
    }
    // The bottom entry is the label's own colour and is never popped, so back() is valid
    // throughout. A colour left open lasts to the end of the text.
    std::vector<Color> stack{color};
    std::string_view rest = text;
    constexpr std::string_view open = "<color=", close = "</color>", strike = "<s>", unstrike = "</s>";
    while (!rest.empty()) {
        size_t tag = rest.find('<');
        if (tag == std::string_view::npos) {
            emit(rest, stack.back());
            break;
        }
        // What stands before the tag goes out first, while the colour and strike that apply to it
        // are still in force.
        emit(rest.substr(0, tag), stack.back());
        rest.remove_prefix(tag);
        if (rest.starts_with(strike)) {
            // A count rather than a flag, so that nested strikes end only with the outermost
            // closing tag.
            ++struck;
            rest.remove_prefix(strike.size());
            continue;
        }
        if (rest.starts_with(unstrike) && struck > 0) {
            --struck;
            rest.remove_prefix(unstrike.size());
            continue;
        }
        // With only the label's own colour left there is nothing to close, and the tag falls
        // through to be shown as text.
        if (rest.starts_with(close) && stack.size() > 1) {
            stack.pop_back();
            rest.remove_prefix(close.size());
            continue;
        }
        size_t end = rest.find('>');
        Color c;
        if (rest.starts_with(open) && end != std::string_view::npos &&
            ParseColor(rest.substr(open.size(), end - open.size()), c)) {
            stack.push_back(c);
            rest.remove_prefix(end + 1);
            continue;
        }
        // Nothing readable starts here: the < alone is shown and the search goes on right after
        // it, so a real tag further on is still found. 5 < 6 comes out whole, in one run, as emit
        // joins the parts.
        emit(rest.substr(0, 1), stack.back());
        rest.remove_prefix(1);
    }
    return runs;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const Run& run : Runs())
        plain += run.text;
    return plain;
}

void from_json(const Json& j, Text& text) {
    Read(j, "text", text.text);
    Read(j, "fontSize", text.fontSize);
    Read(j, "color", text.color);
    Read(j, "raycastTarget", text.raycastTarget);
    Read(j, "richText", text.richText);
    // A missing alignment leaves the label's own in place; a word other than these three, matched
    // exactly, throws with the word in its message.
    if (j.contains("alignment")) {
        std::string a = j.at("alignment").get<std::string>();
        if (a == "Left")
            text.alignment = Text::Alignment::Left;
        else if (a == "Center")
            text.alignment = Text::Alignment::Center;
        else if (a == "Right")
            text.alignment = Text::Alignment::Right;
        else
            throw Json::type_error::create(302, "unknown alignment \"" + a + "\"", &j.at("alignment"));
    }
}

} // namespace Orvane::Platform
