#pragma once

#include "persistence/ISaveData.h"

#include <cstdint>
#include <vector>

namespace Orvane {

// The saved state of a block's exchange; each field mirrors the exchange's property of the same name.
class ExchangeData final : public ISaveData {
public:
    int32_t DealStep = 0;
    std::vector<int32_t> CurrentValue;
    float ConvertionTime = 0.f;
    int32_t Store = 0;
};

} // namespace Orvane
