#pragma once

#include "core/Currency.h"
#include "persistence/CurrencyData.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace Orvane {

// The parts of a level that the save manager reads and restores but other subsystems own. Each
// owner fills in its entries when it comes to exist and answers for its level's object (the
// tutorial, the portal, the pickups). An entry not filled in leaves the progress
// record's value as it is, so a level without that part loses nothing of what was saved for it.
class SaveHooks {
public:
    // The tutorial's current step (class-wide, kept across scenes); setting it runs the step
    // change when it differs; the replay runs the actions of every earlier step.
    static std::function<int32_t()> tutorialStep;
    static std::function<void(int32_t)> setTutorialStep;
    static std::function<void()> validateTutorialActions;

    // The level portal's open flag.
    static std::function<bool()> portalActive;
    static std::function<void(bool)> setPortalActive;

    // The saveable pickups in use, and one ground pickup put back exactly at its saved place.
    static std::function<std::shared_ptr<CurrencyData>()> currencyData;
    static std::function<void(Currency, const glm::vec3&)> spawnPickup;

    // Empties every entry (tests, and a subsystem that goes away).
    static void Clear();
};

} // namespace Orvane
