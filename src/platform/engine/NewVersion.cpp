#include "platform/engine/NewVersion.h"

#include "platform/base/ClassState.h"

#include <utility>

namespace Orvane::Platform {

namespace {
std::function<void()> offered;
ClassState offeredReset{[] { offered = nullptr; }};
} // namespace

void NewVersion::Offer(std::function<void()> take) {
    offered = std::move(take);
}

bool NewVersion::Waiting() {
    return static_cast<bool>(offered);
}

void NewVersion::Take() {
    // Taken once: a second tap while the switch is under way asks for nothing more.
    if (auto take = std::exchange(offered, nullptr)) take();
}

} // namespace Orvane::Platform
