#pragma once

#include "platform/resources/Json.h"

#include <glm/vec3.hpp>

namespace Orvane {

// Where the camera sits relative to what it follows, copied by value into the camera. Each game
// state names its rig; the camera script eases towards the current one.
struct CameraRig {
    static constexpr float LayoutAspect = 16.f / 9.f;
    // From here down a framed view looks as it does on an upright phone.
    static constexpr float TallAspect = 9.f / 16.f;
    static constexpr float MaxFitFov = 65.f;
    // How far ahead a fitted view moves, as a share of the distance it stepped back.
    static constexpr float LeadShare = 0.35f;

    // A stretch of floor ahead of the followed point that a narrower screen keeps whole, in the
    // followed point's terms (the rig looks along the world's forward axis): x within ±halfWidth,
    // from `near` to `far` ahead, up to `height` at its far end. Absent while halfWidth is 0.
    struct Frame {
        float halfWidth = 0.f;
        float near = 0.f, far = 0.f, height = 0.f;
        // On an upright phone the view looks down this steeply (degrees), and the followed point
        // sits this share of the screen's height above its usable bottom, within a thumb's reach.
        float pitch = 60.f;
        float reach = 0.12f;
    };
    // The part of a screen of `aspect` (width over height) that the picture must fill, as shares
    // of its width and height from the bottom left: the safe area less what the HUD covers.
    struct View {
        float aspect = LayoutAspect;
        float left = 0.f, bottom = 0.f, right = 1.f, top = 1.f;
    };

    glm::vec3 offset{0.f};
    glm::vec3 rot{0.f}; // Euler angles, degrees
    bool overrideX = false;
    float xValue = 0.f;
    float fov = 60.f; // vertical, degrees
    // The rigs are laid out for a 16:9 screen. On a narrower one, at least this share of that
    // screen's width stays in the picture at the followed point: a wider lens first, up to
    // `MaxFitFov`, then a step back along the offset. 1 keeps the whole width.
    float keepWidth = 0.6f;
    // Instead of a share of the width, a rig with a frame keeps that stretch of floor in the view.
    Frame frame{};

    const glm::vec3& Offset() const { return offset; }
    const glm::vec3& Rot() const { return rot; }
    bool OverrideX() const { return overrideX; }
    float XValue() const { return xValue; }
    float FoV() const { return fov; }
    bool Framed() const { return frame.halfWidth > 0.f; }
    // The rig as it suits the screen: itself on one as wide as the layout's or wider.
    CameraRig FittedTo(const View& view) const;
    CameraRig FittedTo(float aspect) const { return FittedTo(View{.aspect = aspect}); }

private:
    CameraRig KeepingWidth(float aspect) const;
    CameraRig Framing(const View& view) const;
};

void from_json(const Platform::Json& j, CameraRig::Frame& frame);
void from_json(const Platform::Json& j, CameraRig& rig);

} // namespace Orvane
