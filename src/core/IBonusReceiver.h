#pragma once

#include "core/BonusData.h"
#include "core/BonusType.h"

namespace Orvane {

// Something that a collected bonus switches a timed effect on for.
class IBonusReceiver {
public:
    virtual ~IBonusReceiver() = default;
    virtual void ReceiveBonus(BonusType type, BonusData data) = 0;
};

} // namespace Orvane
