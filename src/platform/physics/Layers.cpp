/*
 * Maps layer names to indices and back through one fixed table, and folds lists of names into bit
 * masks.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace Orvane::Platform {

namespace {
// Slots past the listed names are empty views, like the gaps between them.
constexpr std::array<std::string_view, Layers::Count> names = {
    "Default",     "TransparentFX", "Ignore Raycast", "",      "Water",      "UI",   "",      "",
    "Interaction", "Entity",        "Pickup",         "Enemy", "Projectile", "Wall", "Ground"};
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? names[static_cast<size_t>(layer)] : std::string_view{};
}

int Layers::GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    for (auto name : list) {
        int layer = NameToLayer(name);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

} // namespace Orvane::Platform
