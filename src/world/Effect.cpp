/*
 * Schedules its owner's destruction when it starts, plays itself then if asked to, and on each
 * play vibrates first, if set to, before invoking its scene event.
 */
#include "world/Effect.h"

#include "audio/Haptic.h"
#include "platform/engine/World.h"

namespace Orvane {

using namespace Platform;

void Effect::OnStart() {
    if (destroyTime > 0.f) Destroy(Owner(), destroyTime);
    if (onStart) Play();
}

void Effect::Play() {
    if (useHaptics) Haptic::Vibrate(ms, amplitude, iosFeedback);
    onEffect.Invoke();
}

void from_json(const Json& j, Effect& effect) {
    Read(j, "destroyTime", effect.destroyTime);
    Read(j, "onStart", effect.onStart);
    Read(j, "onEffect", effect.onEffect);
    Read(j, "useHaptics", effect.useHaptics);
    Read(j, "ms", effect.ms);
    Read(j, "amplitude", effect.amplitude);
    if (j.contains("iosFeedback")) {
        int strength = j.at("iosFeedback").get<int>();
        // The range is tested before the cast because the cast itself checks nothing: a 3 would
        // pass through it unnoticed.
        if (strength < 0 || strength > 2)
            throw Json::type_error::create(302, "iosFeedback: expected 0..2", &j);
        effect.iosFeedback = static_cast<IosImpact>(strength);
    }
}

} // namespace Orvane
