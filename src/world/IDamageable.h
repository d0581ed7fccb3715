#pragma once

namespace Orvane {

// Something that takes hits: blocks, the portal, bonuses, enemies.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual float HP() const = 0;
    virtual bool Dead() const = 0;
    // A blow whose effect the target decides (a block goes by the pickaxe levels).
    virtual void Damage(float amount) = 0;
    // Takes `amount` off as it is.
    virtual void DamageStraight(float amount) = 0;
    virtual void Death() = 0;
};

} // namespace Orvane
