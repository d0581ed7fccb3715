/*
 * Keeps activity in step with the remaining time and announces only real changes, so a restart
 * while active stays silent.
 */
#include "bonuses/BonusHandler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

void BonusHandler::Set(const BonusData& data) {
    // Stored before SetTime, whose listeners may already read the new value.
    value = data.Value();
    SetTime(data.Time());
}

void BonusHandler::Tick() {
    if (time > 0.f) SetTime(time - Platform::Time::DeltaTime());
}

void BonusHandler::Disable() {
    time = 0.f;
    if (!active) return;
    active = false;
    onChanged.Invoke(*this);
}

void BonusHandler::SetTime(float seconds) {
    time = std::max(0.f, seconds);
    SetActive(time > 0.f);
}

void BonusHandler::SetActive(bool value) {
    if (active == value) return;
    active = value;
    onChanged.Invoke(*this);
}

} // namespace Orvane
