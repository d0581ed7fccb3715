/*
 * Keeps the graphics settings and the named global vectors in storage that lasts for the whole
 * process, behind static methods. Numbers with a range are brought into it as they are stored, so
 * the getters hand back what they find. Nothing here locks, so callers on different threads must
 * order their calls themselves.
 */
#include "platform/render/GraphicsSettings.h"

#include <algorithm>
#include <map>

namespace Orvane::Platform {

namespace {
ShadowQuality shadows = ShadowQuality::All;
int tier = 3;
int refreshRate = 60;
int shadowResolution = GraphicsSettings::FullShadowResolution;
bool softShadows = true;
bool outlines = true;
float renderScale = 1.f;
// Built on the first call, so static initialisers elsewhere can use it; the transparent comparator
// lets find take a string_view without making a string.
std::map<std::string, glm::vec4, std::less<>>& Globals() {
    static std::map<std::string, glm::vec4, std::less<>> globals;
    return globals;
}
} // namespace

ShadowQuality GraphicsSettings::Shadows() {
    return shadows;
}
void GraphicsSettings::SetShadows(ShadowQuality quality) {
    shadows = quality;
}
int GraphicsSettings::Tier() {
    return tier;
}
void GraphicsSettings::SetTier(int value) {
    tier = std::clamp(value, 1, 3);
}
int GraphicsSettings::ShadowResolution() {
    return shadowResolution;
}
void GraphicsSettings::SetShadowResolution(int side) {
    // Zero and below mean no shadows and bypass the clamp: -5 becomes 0, but 50 becomes 128 and
    // 9000 becomes 4096.
    shadowResolution = side <= 0 ? 0 : std::clamp(side, 128, 4096);
}
bool GraphicsSettings::SoftShadows() {
    return softShadows;
}
void GraphicsSettings::SetSoftShadows(bool on) {
    softShadows = on;
}
bool GraphicsSettings::Outlines() {
    return outlines;
}
void GraphicsSettings::SetOutlines(bool on) {
    outlines = on;
}
float GraphicsSettings::RenderScale() {
    return renderScale;
}
void GraphicsSettings::SetRenderScale(float scale) {
    renderScale = std::clamp(scale, 0.1f, 1.f);
}
int GraphicsSettings::RefreshRate() {
    return refreshRate;
}
void GraphicsSettings::SetRefreshRate(int hertz) {
    refreshRate = hertz > 0 ? hertz : 60;
}

void GraphicsSettings::SetGlobalVector(std::string_view name, const glm::vec4& value) {
    auto it = Globals().find(name);
    // A string key is made only for a new name.
    if (it == Globals().end())
        Globals().emplace(std::string(name), value);
    else
        it->second = value;
}

bool GraphicsSettings::GetGlobalVector(std::string_view name, glm::vec4& value) {
    auto it = Globals().find(name);
    if (it == Globals().end()) return false;
    value = it->second;
    return true;
}

} // namespace Orvane::Platform
