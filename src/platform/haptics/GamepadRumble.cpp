#include "platform/haptics/DesktopJavaBridge.h"

namespace Orvane::Platform {

// The gamepad layer does not offer rumble yet, so no pad can rumble and the desktop reports no
// vibrator. Once it does, this is the one place to connect: CanRumble() and Rumble(strength, ms).
GamepadRumbler DesktopGamepadRumbler() {
    return {[] { return false; }, [](float, int) {}};
}

} // namespace Orvane::Platform
