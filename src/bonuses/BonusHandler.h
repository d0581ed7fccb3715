#pragma once

#include "core/BonusData.h"
#include "platform/base/Event.h"

namespace Orvane {

// A timed effect with a value: active while its time runs, announcing every change of activity.
class BonusHandler {
public:
    using OnChanged = Platform::Event<BonusHandler&>;

    float time = 0.f; // remaining seconds
    bool active = false;
    OnChanged onChanged;

    float Value() const { return value; }
    float Time() const { return time; }
    bool Active() const { return active; }

    // Restarts with the full duration (durations do not add up).
    void Set(const BonusData& data);
    // Counts down by the frame's duration.
    void Tick();
    void Disable();
    void SetTime(float seconds);
    void SetActive(bool value);

private:
    float value = 1.f;
};

} // namespace Orvane
