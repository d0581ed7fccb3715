/*
 * Defines the hook entries shared by the whole program, which start out empty, and the one call
 * that empties them all together, whichever subsystem filled them.
 */
#include "persistence/SaveHooks.h"

#include "platform/base/ClassState.h"

namespace Orvane {

std::function<int32_t()> SaveHooks::tutorialStep;
std::function<void(int32_t)> SaveHooks::setTutorialStep;
std::function<void()> SaveHooks::validateTutorialActions;
std::function<bool()> SaveHooks::portalActive;
std::function<void(bool)> SaveHooks::setPortalActive;
std::function<std::shared_ptr<CurrencyData>()> SaveHooks::currencyData;
std::function<void(Currency, const glm::vec3&)> SaveHooks::spawnPickup;
static Platform::ClassState hooksReset{[] { SaveHooks::Clear(); }};

void SaveHooks::Clear() {
    // An empty std::function throws when called, so callers must test an entry first.
    tutorialStep = {};
    setTutorialStep = {};
    validateTutorialActions = {};
    portalActive = {};
    setPortalActive = {};
    currencyData = {};
    spawnPickup = {};
}

} // namespace Orvane
