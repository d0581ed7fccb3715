#pragma once

#include "core/Currency.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Orvane {

namespace Platform {
class Transform;
}
class ICurrencyReceiver;

// Where resources that fall out into the world go: the pickup factory serves this and names
// itself through SetProvider, so that blocks need not know it.
class ICurrencySpawner {
public:
    virtual ~ICurrencySpawner() = default;
    // `value.Count()` pickups of `value.Currency()` from `start`; without `end` they lie on the
    // ground, otherwise they fly there and are handed to `receiver` (which may be none).
    virtual void SpawnCurrencyCount(CurrencyValue value, const glm::vec3& start, Platform::Transform* end,
                                    ICurrencyReceiver* receiver) = 0;

    // The spawner in charge (the provider may make it on demand); null when there is none.
    static ICurrencySpawner* Current();
    static void SetProvider(std::function<ICurrencySpawner*()> provider);
};

} // namespace Orvane
