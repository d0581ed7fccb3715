#pragma once

#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace Orvane {

// Puts the stick where the player's preferences want it: the bottom centre, or the bottom corner
// under one hand's thumb. A floating stick takes the lower part of that side of the screen as its
// touch area, hides while idle and appears where the thumb first touches. The HUD's other pieces
// lie clear of every one of these places, and its controls sit above the touch area, so they keep
// their taps.
class StickPlacement : public Platform::Component {
public:
    // Canvas units, within the safe area.
    static constexpr float Margin = 24.f;
    static constexpr glm::vec2 FixedArea{520.f, 520.f};
    static constexpr float FixedLift = 280.f;
    // Its top stays under the resources panel at the largest text size on a 4:3 screen.
    static constexpr glm::vec2 FloatingArea{1032.f, 600.f};

    // Lays the stick out for the current preferences.
    void Apply();

protected:
    // While enabled it follows the preferences as they change.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
