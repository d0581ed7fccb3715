#include "app/ConfigAssets.h"

#include "battle/WaveConfig.h"
#include "bonuses/BonusConfig.h"
#include "core/Strings.h"
#include "economy/CurrencyConfig.h"
#include "economy/ShopManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "world/BiomeConfig.h"

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace Orvane {

using namespace Platform;

namespace {

enum class Absent { Fatal, Allowed };

// Loading also caches the asset, so that nothing later reads another version of the file.
template <class T> void Check(std::string_view name, Absent absent) {
    if (!Resources::Load<T>(name) && absent == Absent::Fatal)
        throw DataError(
            fmt::format("{}: missing; the game cannot run without it", Resources::PathOf(name).string()));
}

} // namespace

void CheckConfigAssets() {
    // Each row says why the game cannot do without the asset.
    Check<CurrencyConfig>("CurrencyConfig", Absent::Fatal);         // pickups, the bag and the HUD
    Check<BiomeConfig>(BiomeConfig::ResourceName, Absent::Fatal);   // without it the mine is empty
    Check<AnimatorController>("MinerAnimator", Absent::Fatal);      // its hit event is what mines
    Check<AnimatorController>("SpeedTrackAnimator", Absent::Fatal); // shows the tracks' direction
    Check<ShopManager>(ShopManager::ResourceName, Absent::Fatal);   // prices, damage, bag sizes
    Check<BonusConfig>(BonusConfig::ResourceName, Absent::Fatal);   // what the mine's bonuses are
    Check<AnimatorController>("CannonAnimator", Absent::Allowed);   // only the barrels' motion
    Check<AudioMixer>("Mixer", Absent::Allowed);
    // Every word on screen; a language without its table could only show keys.
    for (const std::string& language : Strings::Languages())
        if (!Strings::Preload(language))
            throw DataError(fmt::format("{}: missing; the game cannot show that language",
                                        Resources::PathOf("Strings/" + language).string()));
    // The battles' waves; the level files name the ones they use, and a name without its file
    // is a fault of the level file.
    for (const std::string& waves : Resources::List("Waves"))
        Check<Cannon::WaveConfig>(waves, Absent::Fatal);
}

} // namespace Orvane
