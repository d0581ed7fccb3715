#pragma once

#include "platform/haptics/JavaBridge.h"

#include <functional>
#include <map>

namespace Orvane::Platform {

// What the desktop vibrator drives: a gamepad's rumble motors.
struct GamepadRumbler {
    std::function<bool()> canRumble;
    // strength 0..1 for `ms` milliseconds
    std::function<void(float strength, int ms)> rumble;
};

// The gamepad layer's rumble, connected in one place (GamepadRumble.cpp).
GamepadRumbler DesktopGamepadRumbler();

// Answers the game's Java calls the way a phone with an amplitude-controlled vibrator would, and
// turns vibrations into gamepad rumble. Without a pad that can rumble it reports no vibration
// hardware, so nothing further is asked of it.
class DesktopJavaBridge final : public JavaBridge {
public:
    // What a current phone reports; the effect ids are the platform's published constants.
    static constexpr int32_t ApiLevel = 29;
    static constexpr int32_t DefaultAmplitude = -1;
    static constexpr int32_t EffectClick = 0;
    static constexpr int32_t EffectDoubleClick = 1;
    static constexpr int32_t EffectTick = 2;
    static constexpr int32_t EffectHeavyClick = 5;
    // Pad motors need time to spin up: a phone's 10 ms tick would not be felt at all.
    static constexpr int MinRumbleMs = 40;

    explicit DesktopJavaBridge(GamepadRumbler rumbler = DesktopGamepadRumbler());

    JavaObject CurrentActivity() override;
    int32_t GetStaticInt(const JavaClass& cls, std::string_view field) override;
    JavaObject CallStaticObject(const JavaClass& cls, std::string_view method, const JavaArgs& args) override;
    JavaObject CallObject(JavaObject target, std::string_view method, const JavaArgs& args) override;
    bool CallBool(JavaObject target, std::string_view method, const JavaArgs& args) override;
    void CallVoid(JavaObject target, std::string_view method, const JavaArgs& args) override;
    void Release(JavaObject object) override;

    // Objects handed out and not released yet.
    size_t LiveObjects() const { return objects.size(); }
    // The rumble strength for a vibration amplitude (1..255; the platform default stands for half).
    static float Strength(int32_t amplitude);

private:
    enum class Kind { Activity, Vibrator, Effect };
    struct Entry {
        Kind kind;
        int ms = 0;
        int32_t amplitude = 0;
    };

    JavaObject Make(Entry entry);
    const Entry& Get(JavaObject object) const;
    void Rumble(float strength, int64_t ms);

    GamepadRumbler rumbler;
    std::map<uint64_t, Entry> objects;
    uint64_t nextId = 1;
};

} // namespace Orvane::Platform
