/*
 * Keeps one process-wide set of vibration services and the path that says which to use. The
 * desktop ones are made on first request, and Install swaps the set and raises the generation.
 */
#include "platform/haptics/HapticsPlatform.h"

#include "platform/haptics/DesktopIosFeedback.h"
#include "platform/haptics/DesktopJavaBridge.h"

namespace Orvane::Platform {

namespace {
struct Services {
    HapticsPlatform::Path path = HapticsPlatform::Path::Android;
    std::shared_ptr<JavaBridge> java;
    std::shared_ptr<IosFeedback> ios;
    uint64_t generation = 1;
};

Services& Current() {
    static Services services;
    return services;
}
} // namespace

HapticsPlatform::Path HapticsPlatform::CurrentPath() {
    return Current().path;
}

JavaBridge& HapticsPlatform::Java() {
    Services& s = Current();
    // Also fills the gap after Install was given null. The reference returned is good only until
    // the next Install, which may drop the last owner.
    if (!s.java) s.java = std::make_shared<DesktopJavaBridge>();
    return *s.java;
}

IosFeedback& HapticsPlatform::Ios() {
    Services& s = Current();
    if (!s.ios) s.ios = std::make_shared<DesktopIosFeedback>();
    return *s.ios;
}

void HapticsPlatform::Install(Path path, std::shared_ptr<JavaBridge> java, std::shared_ptr<IosFeedback> ios) {
    Services& s = Current();
    s.path = path;
    s.java = std::move(java);
    s.ios = std::move(ios);
    ++s.generation;
}

void HapticsPlatform::Restore() {
    // Goes through Install so that the generation rises here too.
    Install(Path::Android, nullptr, nullptr);
}

uint64_t HapticsPlatform::Generation() {
    return Current().generation;
}

} // namespace Orvane::Platform
