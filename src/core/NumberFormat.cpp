/*
 * Turns numbers into display text: fmt writes them with '.' whatever the locale, and the
 * fractional forms then swap in decimalPoint, so 2.5 can read as 2,5.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <fmt/format.h>
#include <locale>
#include <stdexcept>

namespace Orvane {

char NumberFormat::decimalPoint = '.';

std::string NumberFormat::Localised(std::string text) {
    if (decimalPoint != '.') std::replace(text.begin(), text.end(), '.', decimalPoint);
    return text;
}

std::string NumberFormat::Integer(int32_t value) {
    return fmt::format("{}", value);
}

std::string NumberFormat::General(float value) {
    // From ten million up this form turns to an exponent: 12345678 gives 1.234568e+07, its point
    // swapped too.
    return Localised(fmt::format("{:.7g}", value));
}

std::string NumberFormat::Fixed2(float value) {
    return Localised(fmt::format("{:.2f}", value));
}

void NumberFormat::UseUserLocale() {
    try {
        // Only read: making it the global locale would change how the C library parses numbers.
        std::locale user("");
        decimalPoint = std::use_facet<std::numpunct<char>>(user).decimal_point();
    } catch (const std::runtime_error&) {
        decimalPoint = '.';
    }
}

} // namespace Orvane
