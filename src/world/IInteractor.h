#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace Orvane {

class IInventory;

// The one who acts on interactables: the miner. Blocks need its pickaxe level, and workshops the
// stored inventory that offers are paid from and the place the payment sets off from.
class IInteractor {
public:
    virtual ~IInteractor() = default;
    virtual int32_t PickaxeLevel() const = 0;
    // How many times the damage of the level table one blow takes (the Strength bonus's value
    // while it is on).
    virtual float BlowStrength() const { return 1.f; }
    // None for an interactor that holds nothing: it is offered nothing it could pay.
    virtual IInventory* PaymentInventory() { return nullptr; }
    virtual glm::vec3 PaymentOrigin() const { return glm::vec3(0.f); }
};

} // namespace Orvane
