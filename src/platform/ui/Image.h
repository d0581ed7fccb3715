#pragma once

#include "platform/resources/Json.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Orvane::Platform {

// A sprite stretched over its element's rectangle, or a part of it for fill bars and timers.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // The sprite's resource name; empty draws a plain rectangle of the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Rounded corners, in canvas units: panels and buttons read as touch targets.
    float cornerRadius = 0.f;

    float FillAmount() const { return fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float value);

private:
    float fillAmount = 1.f;
};

void from_json(const Json& j, Image& image);

} // namespace Orvane::Platform
