#pragma once

namespace Orvane::Platform {

// The first game controller plugged in: its left stick steers (through the desktop input), and
// it can rumble for the haptics. Without one, every call says no.
class Gamepad {
public:
    static bool Connected();
    static bool CanRumble();
    // Both motors at `strength` (0..1) for `milliseconds`; false when there is nothing to rumble.
    static bool Rumble(float strength, int milliseconds);

    // Used by the desktop input: opens the controller at an SDL device index, if none is open.
    static bool Open(int deviceIndex);
    // Closes it when `instanceId` is the open one's; true if it was.
    static bool Close(int instanceId);
    // The open controller's SDL instance id, or -1.
    static int InstanceId();
};

} // namespace Orvane::Platform
