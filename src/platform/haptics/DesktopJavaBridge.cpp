/*
 * Plays the part of Android's Java vibration API, matching class, method and field names as
 * strings and throwing invalid_argument for those it does not know. Activities, vibrators and
 * effects are entries in a map, and callers hold only their ids. A request usually goes from the
 * activity to the vibrator, then to an effect, and ends in CallVoid, which turns the effect's
 * amplitude and length into a call of the rumbler.
 */
#include "platform/haptics/DesktopJavaBridge.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Orvane::Platform {

namespace {

constexpr std::string_view BuildVersion = "android.os.Build$VERSION";
constexpr std::string_view VibrationEffect = "android.os.VibrationEffect";

// Matches the exact type held, as Java overloads do here: an int32_t where an int64_t is expected
// throws and is not widened. A missing argument gives the same error.
template <class T> const T& Arg(const JavaArgs& args, size_t index, std::string_view method) {
    if (index >= args.size() || !std::holds_alternative<T>(args[index]))
        throw std::invalid_argument(fmt::format("{}: no matching overload for these arguments", method));
    return std::get<T>(args[index]);
}

// Length and amplitude that stand in for the predefined effects on a pad.
struct Preset {
    int ms;
    int32_t amplitude;
};
Preset PresetOf(int32_t id) {
    switch (id) {
    case DesktopJavaBridge::EffectClick:
        return {30, 160};
    case DesktopJavaBridge::EffectDoubleClick:
        return {70, 160};
    case DesktopJavaBridge::EffectTick:
        return {20, 90};
    case DesktopJavaBridge::EffectHeavyClick:
        return {45, 255};
    }
    throw std::invalid_argument(fmt::format("createPredefined: unknown effect id {}", id));
}

} // namespace

DesktopJavaBridge::DesktopJavaBridge(GamepadRumbler r) : rumbler(std::move(r)) {}

JavaObject DesktopJavaBridge::CurrentActivity() {
    return Make({Kind::Activity});
}

int32_t DesktopJavaBridge::GetStaticInt(const JavaClass& cls, std::string_view field) {
    if (cls.name == BuildVersion && field == "SDK_INT") return ApiLevel;
    if (cls.name == VibrationEffect) {
        if (field == "DEFAULT_AMPLITUDE") return DefaultAmplitude;
        if (field == "EFFECT_CLICK") return EffectClick;
        if (field == "EFFECT_DOUBLE_CLICK") return EffectDoubleClick;
        if (field == "EFFECT_TICK") return EffectTick;
        if (field == "EFFECT_HEAVY_CLICK") return EffectHeavyClick;
    }
    throw std::invalid_argument(fmt::format("no static field {}.{}", cls.name, field));
}

JavaObject DesktopJavaBridge::CallStaticObject(const JavaClass& cls, std::string_view method,
                                               const JavaArgs& args) {
    if (cls.name == VibrationEffect && method == "createOneShot") {
        int64_t ms = Arg<int64_t>(args, 0, method);
        // DefaultAmplitude is -1, outside 1..255, so it has to be let through by name; it is
        // stored as it is and Strength interprets it later.
        int32_t amplitude = Arg<int32_t>(args, 1, method);
        // The same checks the platform makes, so that a request it would refuse fails here too.
        if (ms <= 0)
            throw std::invalid_argument(fmt::format("createOneShot: timing {} must be positive", ms));
        if (amplitude != DefaultAmplitude && (amplitude < 1 || amplitude > 255))
            throw std::invalid_argument(fmt::format("createOneShot: amplitude {} outside 1..255", amplitude));
        // The cap of 60000 ms is applied while the length is still 64-bit, so the cast to int
        // cannot overflow.
        return Make({Kind::Effect, static_cast<int>(std::min<int64_t>(ms, 60000)), amplitude});
    }
    if (cls.name == VibrationEffect && method == "createPredefined") {
        Preset preset = PresetOf(Arg<int32_t>(args, 0, method));
        return Make({Kind::Effect, preset.ms, preset.amplitude});
    }
    throw std::invalid_argument(fmt::format("no static method {}.{}", cls.name, method));
}

JavaObject DesktopJavaBridge::CallObject(JavaObject target, std::string_view method, const JavaArgs& args) {
    const Entry& entry = Get(target);
    // A service other than the vibrator yields the null object, not an error; using that null as a
    // target then throws in Get.
    if (entry.kind == Kind::Activity && method == "getSystemService")
        return Arg<std::string>(args, 0, method) == "vibrator" ? Make({Kind::Vibrator}) : JavaObject{};
    throw std::invalid_argument(fmt::format("no method {} returning an object", method));
}

bool DesktopJavaBridge::CallBool(JavaObject target, std::string_view method, const JavaArgs&) {
    const Entry& entry = Get(target);
    // An empty canRumble function counts as no vibrator, since calling an empty std::function
    // would throw.
    if (entry.kind == Kind::Vibrator && method == "hasVibrator")
        return rumbler.canRumble && rumbler.canRumble();
    if (entry.kind == Kind::Vibrator && method == "hasAmplitudeControl") return true;
    throw std::invalid_argument(fmt::format("no method {} returning a boolean", method));
}

void DesktopJavaBridge::CallVoid(JavaObject target, std::string_view method, const JavaArgs& args) {
    const Entry& entry = Get(target);
    if (entry.kind != Kind::Vibrator || method != "vibrate")
        throw std::invalid_argument(fmt::format("no method {} returning nothing", method));
    // A 64-bit first argument is the plain form, a length without an amplitude, and runs at full
    // strength. Whatever else is passed has to be an effect object.
    if (!args.empty() && std::holds_alternative<int64_t>(args[0])) {
        Rumble(1.f, std::get<int64_t>(args[0]));
        return;
    }
    const Entry& effect = Get(Arg<JavaObject>(args, 0, method));
    if (effect.kind != Kind::Effect)
        throw std::invalid_argument("vibrate: the argument is not a vibration effect");
    Rumble(Strength(effect.amplitude), effect.ms);
}

// Releasing the null object or one already released does nothing, as erase ignores an absent id.
void DesktopJavaBridge::Release(JavaObject object) {
    objects.erase(object.id);
}

float DesktopJavaBridge::Strength(int32_t amplitude) {
    // Tested before the clamp, which would turn -1 into 0 and silence the default vibration.
    if (amplitude == DefaultAmplitude) return 0.5f;
    // A motor's felt strength grows more slowly than its drive: the square root keeps the game's
    // light taps (amplitude 20..40 of 255) perceptible without making the strong ones harsher.
    return std::sqrt(static_cast<float>(std::clamp(amplitude, 0, 255)) / 255.f);
}

JavaObject DesktopJavaBridge::Make(Entry entry) {
    // Ids start at 1, since 0 is null, and only count up, so a handle kept after Release fails in
    // Get and never reaches a newer object.
    uint64_t id = nextId++;
    objects.emplace(id, entry);
    return JavaObject{id};
}

// The reference stays valid while other objects are made, as a std::map does not move its entries,
// but only until this object is released.
const DesktopJavaBridge::Entry& DesktopJavaBridge::Get(JavaObject object) const {
    if (!object) throw std::invalid_argument("NullPointerException: call on a null object");
    auto it = objects.find(object.id);
    if (it == objects.end()) throw std::invalid_argument(fmt::format("object {} was released", object.id));
    return it->second;
}

void DesktopJavaBridge::Rumble(float strength, int64_t ms) {
    // The pad is asked on every request because the answer can change between calls; with none
    // able to rumble the vibration is dropped silently.
    if (ms <= 0 || !rumbler.rumble || !rumbler.canRumble || !rumbler.canRumble()) return;
    // Short effects are stretched: the 20 ms tick preset runs for 40 ms, while the 45 ms heavy
    // click keeps its length.
    rumbler.rumble(strength, static_cast<int>(std::clamp<int64_t>(ms, MinRumbleMs, 60000)));
}

} // namespace Orvane::Platform
