/*
 * Looks up the canvas and the main camera once, at start.
 */
#include "ui/EventCameraFinder.h"

#include "core/Utils.h"

namespace Orvane {

void EventCameraFinder::OnStart() {
    canvas = GetComponent<Platform::Canvas>();
    eventCamera = Utils::MainCamera();
}

} // namespace Orvane
