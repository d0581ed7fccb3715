#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Orvane::Platform {

// A screen layer of UI elements. A top-level canvas covers the screen and scales its elements by
// the shorter side of the screen's safe area, which always measures `referenceShortSide` canvas
// units: a layout that fits a square of that size, anchored to the edges and corners, fits every
// screen, upright or sideways, from a phone to an ultra-wide desktop, and keeps its text and
// buttons the same share of the screen.
class Canvas : public Component {
public:
    // A screen canvas covers the screen; a world canvas lies in the scene where its object is
    // (panels over blocks), its units scaled by its transform, and is drawn through the camera.
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    float referenceShortSide = 1080.f;
    // Canvases with a higher order are drawn later, on top, and are hit first.
    int sortingOrder = 0;

    // Canvas units per screen pixel inverted: screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    glm::vec2 Size() const;
    // The scale a screen canvas has on a screen of that size and safe area.
    static float ScaleFor(Rect safeArea, float referenceShortSide);
    // Not nested in another canvas: it owns the screen's rectangle.
    bool IsRoot() const;
    // A top-level canvas over the screen: the one kind the pointer reaches.
    bool OnScreen() const { return IsRoot() && renderMode == RenderMode::ScreenSpace; }
    // Places the canvas on the screen and keeps its anchored elements in place after a resize.
    void UpdateLayout();

    // The canvases taking part in frames, in the order they were enabled.
    static const std::vector<Canvas*>& Active();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

void from_json(const Json& j, Canvas& canvas);

} // namespace Orvane::Platform
