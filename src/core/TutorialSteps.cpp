/*
 * Defines the tutorial's two hooks, empty until wired, and registers a function that empties both
 * again.
 */
#include "core/TutorialSteps.h"

#include "platform/base/ClassState.h"

namespace Orvane {

std::function<bool(int32_t)> TutorialSteps::complete;
std::function<bool(int32_t)> TutorialSteps::met;
static Platform::ClassState completeReset{[] {
    TutorialSteps::complete = nullptr;
    TutorialSteps::met = nullptr;
}};

} // namespace Orvane
