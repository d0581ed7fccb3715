#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace Orvane {

class CurrencyPickup;

// Moves every flying pickup once a frame, so that thousands of pooled pickups need no frame hook
// each. A service: made on first use, one only, kept across level loads.
class CurrencyPickupMover : public Platform::Component {
public:
    // The mover; made on demand unless `onExit` (then null when there is none).
    static CurrencyPickupMover* Instance(bool onExit = false);

    // In use, in the order they were taken from the pool.
    std::vector<CurrencyPickup*> Pickups() const;
    int Count() const { return static_cast<int>(pickups.size()) - holes; }
    void Add(CurrencyPickup& pickup);
    void Remove(CurrencyPickup& pickup);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Removed entries leave a hole until the next frame closes it, so that a pickup leaving the
    // list costs nothing however many are flying.
    std::vector<CurrencyPickup*> pickups;
    int holes = 0;
};

} // namespace Orvane
