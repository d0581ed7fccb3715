#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Orvane {

namespace Platform {
class Image;
}

// The burst of a purchase: bright flakes thrown out from a point of the screen, falling and
// fading, over the windows. Its flakes are made once with the HUD and used again by every burst;
// less motion throws half of them.
class HudBurst : public Platform::Component {
public:
    static constexpr float Time = 0.7f;
    // Canvas units a second: the speed flakes leave with, and their fall.
    static constexpr float Speed = 1200.f, Gravity = 2000.f;

    std::vector<Platform::Ref<Platform::Image>> flakes;

    // A new burst from `screenPoint` (screen pixels); one still flying is cut short.
    void Play(glm::vec2 screenPoint);
    bool Playing() const { return age < Time; }
    // The flakes this burst threw.
    int Thrown() const { return thrown; }

protected:
    void OnUpdate() override;

private:
    struct Flight {
        glm::vec2 velocity{0.f};
        float spin = 0.f;
    };
    float Random01();

    std::vector<Flight> flights;
    float age = Time;
    int thrown = 0;
    // Its own generator: a burst must not shift the game's shared random sequence.
    uint32_t seed = 0x2545F491u;
};

} // namespace Orvane
