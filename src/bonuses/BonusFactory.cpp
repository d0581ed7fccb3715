#include "bonuses/BonusFactory.h"

#include "platform/engine/World.h"

namespace Orvane {

std::vector<Platform::Transform*> BonusFactory::Bonuses;

void BonusFactory::ClearBonuses() {
    // A bonus leaves the list when it is disabled, which destroying it does: work on a copy.
    auto lying = Bonuses;
    for (auto it = lying.rbegin(); it != lying.rend(); ++it)
        Platform::Destroy((*it)->Owner());
}

} // namespace Orvane
