#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane {

namespace Platform {
class RectTransform;
}

// Places the HUD's pieces in the room its safe area leaves once the text size has grown them, and
// out of the stick's way. The pieces keep their usual places (the resources at the top left, the
// level badges and the settings button down the right, the bag counter at the top centre, the bonus
// timers under the resources) wherever that room allows. A piece whose place the stick's touch area
// covers goes under the other column, or else beside the top of its own; a centre piece that the
// corners' columns crowd moves down until it is clear of them. Lives on the HUD's safe area.
class HudLayout : public Platform::Component {
public:
    static constexpr float Margin = 24.f, Gap = 12.f;

    enum class Side { Left, Right, Centre };
    struct Piece {
        Platform::Ref<Platform::RectTransform> rect;
        Side side = Side::Left;
        // Under this piece, kept in line with it (the gain under the bag counter).
        Platform::Ref<Platform::RectTransform> follower;
        float followerGap = Gap;
    };
    // In the order they take their places; a piece takes the first free place it finds.
    std::vector<Piece> pieces;
    // What the pieces keep clear of: the stick's touch area, under another safe area.
    Platform::Ref<Platform::RectTransform> stick;

    void Arrange();

    // A rectangle of the safe area measured from its top left corner, y growing downwards.
    struct Box {
        float x, y, w, h;
        float Bottom() const { return y + h; }
        bool Meets(const Box& o) const {
            constexpr float Slack = 0.5f;
            return x < o.x + o.w - Slack && o.x < x + w - Slack && y < o.y + o.h - Slack &&
                   o.y < y + h - Slack;
        }
    };

protected:
    void OnAfterUpdate() override { Arrange(); }

private:
    // What this frame's pieces took; kept, so that arranging allocates nothing once it has grown.
    std::vector<Box> placed;
};

} // namespace Orvane
