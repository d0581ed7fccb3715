#include "platform/desktop/Gamepad.h"
#include "platform/haptics/DesktopJavaBridge.h"

namespace Orvane::Platform {

// On the desktop a vibration becomes the first gamepad's rumble, when it has one.
GamepadRumbler DesktopGamepadRumbler() {
    return {[] { return Gamepad::CanRumble(); },
            [](float strength, int ms) { Gamepad::Rumble(strength, ms); }};
}

} // namespace Orvane::Platform
