#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

// Numbers as the player reads them: the device's decimal separator, no digit grouping.
class NumberFormat {
public:
    // The device's decimal separator; the desktop takes it from the user's locale at start-up.
    static char decimalPoint;

    // Plain decimal form.
    static std::string Integer(int32_t value);
    // The general form with at most 7 significant digits: "2", "2.5".
    static std::string General(float value);
    // Fixed-point with two decimals.
    static std::string Fixed2(float value);
    // Takes the separator from the user's locale settings; keeps '.' when they name none that
    // the system knows.
    static void UseUserLocale();

private:
    static std::string Localised(std::string text);
};

} // namespace Orvane
