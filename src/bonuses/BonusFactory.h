#pragma once

#include "platform/scene/Transform.h"

#include <vector>

namespace Orvane {

// The class-wide service that places bonuses in the world and keeps track of those lying there.
class BonusFactory {
public:
    // The transforms of every bonus object currently enabled; bonuses add and remove themselves.
    static std::vector<Platform::Transform*> Bonuses;

    // Destroys every bonus lying in the world, the most recently placed first.
    static void ClearBonuses();
};

} // namespace Orvane
