/*
 * Test doubles for the Java bridge and the iOS feedback that write each call down as a line of
 * text. A test sets the public answer fields, lets the vibration code run, and then compares
 * calls, the shorter list from Requests, or live. Make gives out numbered handles and files their
 * names twice: Release takes a handle out of live, while names keeps it so that later calls can
 * still be written readably.
 */
#pragma once

#include "platform/haptics/IosFeedback.h"
#include "platform/haptics/JavaBridge.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvane {

// A phone as the vibration code sees it through the bridge: it answers like the platform and
// writes down every call, naming the objects it handed out ("activity", "vibrator", "effect1", ...).
class RecordingJavaBridge : public Platform::JavaBridge {
public:
    // These answers are looked up when a call comes in, so a change counts from the next call on.
    // The defaults describe a phone that can do everything.
    int32_t apiLevel = 29;
    bool hasActivity = true;
    bool hasVibratorService = true;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    // The value of Android's own DEFAULT_AMPLITUDE, which is not itself a strength from 1 to 255.
    int32_t defaultAmplitude = -1;
    bool failVibrate = false;

    std::vector<std::string> calls;
    // Objects handed out and not released, by name.
    std::map<uint64_t, std::string> live;

    Platform::JavaObject CurrentActivity() override {
        // Written down before the answer is chosen, so calls that give back an empty handle show
        // up too.
        calls.push_back("currentActivity");
        return hasActivity ? Make("activity") : Platform::JavaObject{};
    }
    int32_t GetStaticInt(const Platform::JavaClass& cls, std::string_view field) override {
        calls.push_back(fmt::format("{}.{}", cls.name, field));
        if (field == "SDK_INT") return apiLevel;
        if (field == "DEFAULT_AMPLITUDE") return defaultAmplitude;
        // The four ids are ten above Android's constants, so an id read through the bridge can be
        // told from one written into the code: a heavy click has to arrive as 15, not 5.
        if (field == "EFFECT_CLICK") return 10;
        if (field == "EFFECT_DOUBLE_CLICK") return 11;
        if (field == "EFFECT_HEAVY_CLICK") return 15;
        if (field == "EFFECT_TICK") return 12;
        throw std::runtime_error("no such field");
    }
    Platform::JavaObject CallStaticObject(const Platform::JavaClass& cls, std::string_view method,
                                          const Platform::JavaArgs& args) override {
        calls.push_back(fmt::format("{}.{}({})", cls.name, method, Format(args)));
        // One counter serves all static calls of this bridge, so effect4 is the fourth effect
        // made, whatever its kind.
        return Make(fmt::format("effect{}", ++effects));
    }
    Platform::JavaObject CallObject(Platform::JavaObject target, std::string_view method,
                                    const Platform::JavaArgs& args) override {
        calls.push_back(fmt::format("{}.{}({})", Name(target), method, Format(args)));
        // The method name is recorded but not checked: any object call is answered with the
        // vibrator.
        return hasVibratorService ? Make("vibrator") : Platform::JavaObject{};
    }
    bool CallBool(Platform::JavaObject target, std::string_view method,
                  const Platform::JavaArgs& args) override {
        calls.push_back(fmt::format("{}.{}({})", Name(target), method, Format(args)));
        // Any other question gets the amplitude control answer.
        return method == "hasVibrator" ? hasVibrator : hasAmplitudeControl;
    }
    void CallVoid(Platform::JavaObject target, std::string_view method,
                  const Platform::JavaArgs& args) override {
        calls.push_back(fmt::format("{}.{}({})", Name(target), method, Format(args)));
        // Thrown after the call is recorded, so a test sees the failed vibrate followed by the
        // release of its effect.
        if (failVibrate) throw std::runtime_error("vibrate failed");
    }
    void Release(Platform::JavaObject object) override {
        calls.push_back("release " + Name(object));
        live.erase(object.id);
    }

    // The calls that are not part of reading the platform at initialisation.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& call : calls)
            if (call.find("SDK_INT") == std::string::npos &&
                call.find("DEFAULT_AMPLITUDE") == std::string::npos &&
                call.find("EFFECT_") == std::string::npos && call != "currentActivity" &&
                call.find("getSystemService") == std::string::npos && call != "release activity")
                out.push_back(call);
        return out;
    }

private:
    Platform::JavaObject Make(std::string name) {
        Platform::JavaObject object{nextId++};
        // Copied here first and moved on the next line; the other way round, live would get an
        // emptied name.
        live[object.id] = name;
        names[object.id] = std::move(name);
        return object;
    }
    std::string Name(Platform::JavaObject object) const {
        auto it = names.find(object.id);
        // A handle this bridge never gave out is written as unknown# with its id instead of
        // failing the call.
        return it == names.end() ? fmt::format("unknown#{}", object.id) : it->second;
    }
    std::string Format(const Platform::JavaArgs& args) const {
        std::string out;
        // Each argument holds one type, so one of the tests below writes it. A 64-bit number gets
        // an L and a string its quotes, so a duration and an amplitude read as "50L, 40" and a
        // wrong integer width shows in the comparison.
        for (const auto& arg : args) {
            if (!out.empty()) out += ", ";
            if (auto* i = std::get_if<int32_t>(&arg)) out += std::to_string(*i);
            if (auto* l = std::get_if<int64_t>(&arg)) out += std::to_string(*l) + "L";
            if (auto* b = std::get_if<bool>(&arg)) out += *b ? "true" : "false";
            if (auto* s = std::get_if<std::string>(&arg)) out += '"' + *s + '"';
            if (auto* o = std::get_if<Platform::JavaObject>(&arg)) out += Name(*o);
        }
        return out;
    }

    std::map<uint64_t, std::string> names;
    uint64_t nextId = 1;
    int effects = 0;
};

// Writes the strength as its enum number, so a medium impact reads "impact 1".
class RecordingIosFeedback : public Platform::IosFeedback {
public:
    std::vector<std::string> calls;
    void Selection() override { calls.push_back("selection"); }
    void Impact(Platform::IosImpact strength) override {
        calls.push_back(fmt::format("impact {}", static_cast<int>(strength)));
    }
};

} // namespace Orvane
