#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane {

// Keeps a mark of the world (the "!" over an affordable offer) out of the screen's bands that the
// HUD covers: the top bar's pieces, the tutorial's line, the stick's area, the battle's band. The
// mark moves on the screen's plane towards the middle, no further than it may stray from its place;
// one that cannot get clear so (under the tall column of badges) waits out of sight.
class HudClearance : public Platform::Component {
public:
    // After the camera has followed the miner.
    static constexpr int ExecutionOrder = 200;

    // The mark's extent around its place, in world units: half its width, how far it reaches below
    // and above (its bobbing included).
    float halfWidth = 0.3f, below = 0.4f, above = 0.9f;
    // How far it may stray from its place, in world units.
    float mostAway = 2.f;
    // The part that shows; hidden while the mark cannot get clear. May be absent.
    Platform::Ref<Platform::SceneObject> shown;

    // The screen rectangles the HUD covers now (pixels from the bottom left); none without a HUD.
    // Filled into the caller's vector, which every frame asks again: kept, it allocates nothing.
    static void Bands(std::vector<Platform::Rect>& bands);
    // The shortest move that lays a rectangle clear of every band, keeping one that lies on `area`
    // on it; none when there is no such move.
    static glm::vec2 Clearance(const Platform::Rect& r, const std::vector<Platform::Rect>& bands,
                               const Platform::Rect& area);
    static bool Overlap(const Platform::Rect& a, const Platform::Rect& b);
    // The mark's extent on the screen where it stands now; empty when the camera does not see it.
    Platform::Rect OnScreen() const;

protected:
    // Runs once the camera has moved for the frame.
    void OnAfterUpdate() override;
    void OnStart() override;

private:
    glm::vec3 rest{0.f};
    std::vector<Platform::Rect> bands;
};

void from_json(const Platform::Json& j, HudClearance& clearance);

} // namespace Orvane
