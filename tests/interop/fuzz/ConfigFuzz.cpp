// libFuzzer target for the configuration readers: any input is read as each kind of configuration asset, and
// either reads or is refused with an exception, which the program reports as one line naming the file.
// Anything else (a crash, a sanitizer report, a hang, an oversized allocation) is a finding.
#include "TestWorld.h"
#include "battle/WaveConfig.h"
#include "bonuses/BonusConfig.h"
#include "economy/CurrencyConfig.h"
#include "economy/ShopManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Json.h"
#include "world/BiomeConfig.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

template <class T> void Read(const Orvane::Platform::Json& json) {
    auto value = std::make_shared<T>();
    try {
        from_json(json, *value);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvane;
    const Platform::Json json = Platform::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    // The assets are read at the start, with the engine there.
    static Testing::TestWorld* world = new Testing::TestWorld();
    (void)world;
    Read<CurrencyConfig>(json);
    Read<BiomeConfig>(json);
    Read<Platform::AnimatorController>(json);
    Read<ShopManager>(json);
    Read<BonusConfig>(json);
    Read<Platform::AudioMixer>(json);
    Read<Cannon::WaveConfig>(json);
    return 0;
}
