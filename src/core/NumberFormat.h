#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

// Numbers as the player reads them, in the way of the player's language: its decimal separator
// and its digit grouping ("1,500" in English, "1.500" in German, "1 500" in Russian).
class NumberFormat {
public:
    struct Style {
        std::string decimal = ".";
        // Empty: digits are never grouped.
        std::string group = ",";
        // Groups start with a number of at least 3 + this many digits (Spanish writes "1500" but
        // "15.000").
        int minimumGrouping = 1;
        bool operator==(const Style&) const = default;
    };

    // The language's style; the string tables set it with the language.
    static Style style;

    // A whole number, grouped.
    static std::string Integer(int64_t value);
    // The general form with at most 7 significant digits: "2", "2.5".
    static std::string General(float value);
    // Fixed-point with two decimals.
    static std::string Fixed2(float value);

private:
    static std::string Localised(std::string text);
};

} // namespace Orvane
