#pragma once

#include "platform/resources/Json.h"

namespace Orvane {

// Duration and strength of a bonus. For the timed bonuses `time` is seconds and `value` the
// effect's factor; for the bomb `value` is the damage and `time` the blast radius.
class BonusData {
public:
    float time = 5.f;
    float value = 1.f;

    float Time() const { return time; }
    float Value() const { return value; }
};

inline void from_json(const Platform::Json& j, BonusData& data) {
    Platform::Read(j, "time", data.time);
    Platform::Read(j, "value", data.value);
}

} // namespace Orvane
