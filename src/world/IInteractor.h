#pragma once

#include <cstdint>

namespace Orvane {

// The one who acts on interactables: the miner. Blocks need only its pickaxe level.
class IInteractor {
public:
    virtual ~IInteractor() = default;
    virtual int32_t PickaxeLevel() const = 0;
};

} // namespace Orvane
