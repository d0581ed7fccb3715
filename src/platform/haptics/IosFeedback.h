#pragma once

namespace Orvane::Platform {

// Strength of an iOS impact, as the feedback generator numbers them.
enum class IosImpact { Light = 0, Medium = 1, Heavy = 2 };

// The iOS haptic-feedback service: a selection tick and impacts of three strengths.
class IosFeedback {
public:
    virtual ~IosFeedback() = default;
    virtual void Selection() = 0;
    virtual void Impact(IosImpact strength) = 0;
};

} // namespace Orvane::Platform
