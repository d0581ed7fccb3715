/*
 * Loads an image's settings from JSON and keeps its fill amount within 0 to 1. Enum fields are
 * matched by name against a table given at the call, which also fixes their type.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <utility>

namespace Orvane::Platform {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.f, 1.f);
}

namespace {
// Names in a file must be exact: a misspelt fill method is an error, not a silent default.
template <class E, size_t N>
void ReadEnum(const Json& j, const char* field, E& value,
              const std::array<std::pair<E, const char*>, N>& names) {
    auto it = j.find(field);
    // An absent field keeps the value the image already has; only a present but unknown name
    // throws.
    if (it == j.end()) return;
    std::string name = it->get<std::string>();
    for (const auto& [e, n] : names)
        if (name == n) {
            value = e;
            return;
        }
    throw Json::type_error::create(302, fmt::format("unknown {} \"{}\"", field, name), &*it);
}
} // namespace

void from_json(const Json& j, Image& image) {
    Read(j, "sprite", image.sprite);
    Read(j, "color", image.color);
    Read(j, "raycastTarget", image.raycastTarget);
    Read(j, "cornerRadius", image.cornerRadius);
    // Fields are stored as they are read, so if fillMethod throws, the type read here has already
    // changed.
    ReadEnum(j, "type", image.type,
             std::array{std::pair{Image::Type::Simple, "Simple"}, std::pair{Image::Type::Filled, "Filled"}});
    ReadEnum(j, "fillMethod", image.fillMethod,
             std::array{std::pair{Image::FillMethod::Horizontal, "Horizontal"},
                        std::pair{Image::FillMethod::Vertical, "Vertical"},
                        std::pair{Image::FillMethod::Radial360, "Radial360"}});
    // Uses the setter for its clamp: 1.2 in a file becomes 1.
    if (j.contains("fillAmount")) image.SetFillAmount(j.at("fillAmount").get<float>());
}

} // namespace Orvane::Platform
