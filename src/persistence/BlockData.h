#pragma once

#include "persistence/ExchangeData.h"
#include "persistence/ISaveData.h"

#include <memory>
#include <string>

namespace Orvane {

// The saved state of one grid object of a level.
class BlockData final : public ISaveData {
public:
    // The grid object's save identifier within its level.
    std::string ID = "000000";
    bool Enabled = true;
    bool Dead = false;
    float RecoverTime = 0.f;
    float HP = 1.f;
    // The game always writes one; never null in a record read from a file either.
    std::shared_ptr<Orvane::ExchangeData> ExchangeData = std::make_shared<Orvane::ExchangeData>();
};

} // namespace Orvane
