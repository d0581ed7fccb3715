#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Orvane::Platform {

enum class ShadowQuality { Disable, HardOnly, All };

// Settings of the graphics that the game adjusts for the device, and the global shader
// vectors ("_CamPos") that every material's shader can read.
class GraphicsSettings {
public:
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality quality);
    // 1 is the lowest tier (the weakest devices), 3 the highest.
    static int Tier();
    static void SetTier(int tier);
    // The display's refresh rate in hertz (60 when unknown or headless).
    static int RefreshRate();
    static void SetRefreshRate(int hertz);

    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    // False (and value untouched) when nothing set it.
    static bool GetGlobalVector(std::string_view name, glm::vec4& value);
};

} // namespace Orvane::Platform
