#pragma once

#include "platform/haptics/IosFeedback.h"

namespace Orvane::Platform {

// A desktop has no iOS feedback generator: the feedback of a request is accepted and dropped.
class DesktopIosFeedback final : public IosFeedback {
public:
    void Selection() override {}
    void Impact(IosImpact) override {}
};

} // namespace Orvane::Platform
