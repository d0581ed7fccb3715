#include "core/TutorialSteps.h"

#include "platform/base/ClassState.h"

namespace Orvane {

std::function<bool(int32_t)> TutorialSteps::complete;
static Platform::ClassState completeReset{[] { TutorialSteps::complete = nullptr; }};

} // namespace Orvane
