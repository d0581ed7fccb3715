/*
 * Formats numbers in plain C form first and then puts in the separators of the shared style, so a
 * new style affects later calls but not text already made.
 */
#include "core/NumberFormat.h"

#include <fmt/format.h>

namespace Orvane {

NumberFormat::Style NumberFormat::style;

namespace {

// Groups the whole-number digits of a plain C-formatted number ("-1234.5").
std::string Grouped(const std::string& text, const NumberFormat::Style& style) {
    size_t begin = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t end = text.find_first_not_of("0123456789", begin);
    if (end == std::string::npos) end = text.size();
    size_t digits = end - begin;
    // With minimumGrouping 2, 1500 has 4 digits, fewer than 5, and stays as it is; 15000 is
    // grouped.
    if (style.group.empty() || digits < static_cast<size_t>(3 + style.minimumGrouping)) return text;
    std::string out = text.substr(0, begin);
    for (size_t i = begin; i < end; ++i) {
        size_t left = end - i;
        // 1234567 breaks where 6 and 3 digits are left; i > begin keeps 123456 from starting with
        // a separator.
        if (i > begin && left % 3 == 0) out += style.group;
        out += text[i];
    }
    return out + text.substr(end);
}

} // namespace

std::string NumberFormat::Localised(std::string text) {
    size_t point = text.find('.');
    if (point == std::string::npos) return Grouped(text, style);
    // Splitting first keeps a "." used for grouping apart from the decimal point: 1234.5 can
    // become "1.234,5".
    return Grouped(text.substr(0, point), style) + style.decimal + text.substr(point + 1);
}

std::string NumberFormat::Integer(int64_t value) {
    return Grouped(fmt::format("{}", value), style);
}

std::string NumberFormat::General(float value) {
    std::string text = fmt::format("{:.7g}", value);
    // Exponents are left as they are: grouping their mantissa would read as a different number.
    if (text.find('e') != std::string::npos) {
        if (size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, style.decimal);
        return text;
    }
    return Localised(std::move(text));
}

std::string NumberFormat::Fixed2(float value) {
    return Localised(fmt::format("{:.2f}", value));
}

} // namespace Orvane
