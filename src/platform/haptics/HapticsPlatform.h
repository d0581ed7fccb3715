#pragma once

#include "platform/haptics/IosFeedback.h"
#include "platform/haptics/JavaBridge.h"

#include <cstdint>
#include <memory>

namespace Orvane::Platform {

// Which vibration services this build talks to. The desktop takes the Android path through a
// bridge of its own (gamepad rumble) and an iOS service that does nothing.
class HapticsPlatform {
public:
    enum class Path { Android, Ios };

    static Path CurrentPath();
    static JavaBridge& Java();
    static IosFeedback& Ios();
    // Installs other services (a device port's, a test's recorder). Null ones are replaced by the
    // desktop's.
    static void Install(Path path, std::shared_ptr<JavaBridge> java, std::shared_ptr<IosFeedback> ios);
    // Back to the desktop services.
    static void Restore();
    // Changes with every Install, so that what the game read from the old services is read again.
    static uint64_t Generation();
};

} // namespace Orvane::Platform
