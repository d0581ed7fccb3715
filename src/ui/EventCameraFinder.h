#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace Orvane {

// Ties the canvas on its object to the main camera on its first frame. Our canvases cover the
// screen and take the pointer in screen pixels, so the camera is kept for world-space use only.
class EventCameraFinder : public Platform::Component {
public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Camera* EventCamera() const { return eventCamera.Get(); }

protected:
    void OnStart() override;

private:
    Platform::Ref<Platform::Camera> eventCamera;
};

} // namespace Orvane
