#include "app/SaveTemplates.h"

#include "core/Performancer.h"
#include "core/PoolObject.h"
#include "economy/CurrencyPickup.h"
#include "persistence/FirstLaunchTrigger.h"
#include "persistence/SaveHooks.h"
#include "persistence/SaveLoadManager.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"

namespace Orvane {

using namespace Platform;

void RegisterSaveTemplates() {
    ComponentTypes::RegisterPlain<SaveLoadManager>("SaveLoadManager");
    ComponentTypes::Register<FirstLaunchTrigger>("FirstLaunchTrigger");
    ComponentTypes::RegisterPlain<Performancer>("Performancer");
    // For controls bound in a scene: the level end's answer and a reset button.
    SceneCalls::Register<SaveLoadManager>("MoveNextLevel",
                                          [](SaveLoadManager& m, const Json&) { m.MoveNextLevel(); });
    SceneCalls::Register<SaveLoadManager>("ResetSaves",
                                          [](SaveLoadManager& m, const Json&) { m.ResetSaves(); });

    // The pickups lying in a level: saved from the pool, put back exactly where they lay (a fresh
    // spawn would scatter them around that spot on every load).
    SaveHooks::currencyData = [] {
        return std::make_shared<CurrencyData>(CurrencyPickup::GetCurrencyData());
    };
    SaveHooks::spawnPickup = [](Currency currency, const glm::vec3& at) {
        if (auto* pickup = dynamic_cast<CurrencyPickup*>(PoolObject::GetPoolObject(0, at)))
            pickup->Set(currency, at, nullptr, nullptr);
    };

    Templates::Register("SaveLoadManager", [](SceneObject& root) { root.AddComponent<SaveLoadManager>(); });
    Templates::Register("Performancer", [](SceneObject& root) { root.AddComponent<Performancer>(); });
    Templates::Register("FirstLaunchTrigger",
                        [](SceneObject& root) { root.AddComponent<FirstLaunchTrigger>(); });
}

} // namespace Orvane
