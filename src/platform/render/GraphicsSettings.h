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
    // What a drawn frame spends, lowered by the quality tier on a device too slow for it: the
    // shadow map's side in texels (0: no shadows), whether outlines are drawn, and the share of the window's
    // pixels the 3D picture is drawn at along each side (0.1 to 1; the HUD stays at full size).
    static constexpr int FullShadowResolution = 1024;
    static int ShadowResolution();
    static void SetShadowResolution(int side);
    // Soft shadow edges where the shadow quality asks for them (All); hard ones otherwise.
    static bool SoftShadows();
    static void SetSoftShadows(bool on);
    static bool Outlines();
    static void SetOutlines(bool on);
    static float RenderScale();
    static void SetRenderScale(float scale);
    // The display's refresh rate in hertz (60 when unknown or headless).
    static int RefreshRate();
    static void SetRefreshRate(int hertz);

    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    // False (and value untouched) when nothing set it.
    static bool GetGlobalVector(std::string_view name, glm::vec4& value);
};

} // namespace Orvane::Platform
