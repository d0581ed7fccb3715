/*
 * Plays a JSON script of timed steps into the engine as if a player were at the devices. Parse
 * checks the whole script up front and sorts it by frame; the constructor then registers the
 * player as an engine system. In each input phase it first lets go of the keys pressed before,
 * then applies the steps that are due. Input goes into InputState, while clicks, screenshots and
 * window sizes go to handlers where these are set.
 */
#include "platform/input/ScriptPlayer.h"

#include "platform/base/Log.h"
#include "platform/engine/Application.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/common.hpp>

namespace Orvane::Platform {

namespace {
// Both bounds are inclusive and apply to each of the two numbers. The errors carry no position;
// Parse adds the source and step.
glm::vec2 ReadPair(const Json& j, const char* what, float lo, float hi) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::invalid_argument(fmt::format("\"{}\" needs two numbers", what));
    glm::vec2 v(j[0].get<float>(), j[1].get<float>());
    if (v.x < lo || v.x > hi || v.y < lo || v.y > hi)
        throw std::invalid_argument(fmt::format("\"{}\" values must lie in {}..{}", what, lo, hi));
    return v;
}
} // namespace

std::vector<ScriptPlayer::Step> ScriptPlayer::Parse(const Json& script, const std::string& source) {
    if (!script.is_array()) throw DataError(fmt::format("{}: a script is an array of steps", source));
    std::vector<Step> steps;
    for (size_t i = 0; i < script.size(); ++i) {
        const Json& item = script[i];
        try {
            if (!item.is_object()) throw std::invalid_argument("a step is an object");
            // The type is tested before the value is read, so a fraction such as 1.5 or a string
            // gets this message and not the JSON library's own.
            if (!item.contains("at") || !item.at("at").is_number_integer() ||
                item.at("at").get<int64_t>() < 0)
                throw std::invalid_argument("\"at\" must be a frame number (0 or more)");
            Step step;
            step.at = item.at("at").get<int64_t>();
            // Counts the action keys found, since each block below overwrites step.action. A step
            // with none, or with both "stick" and "key", is refused at the end.
            int actions = 0;
            if (item.contains("stick")) {
                ++actions;
                step.action = Step::Action::Stick;
                step.value = ReadPair(item.at("stick"), "stick", -1.f, 1.f);
            }
            if (item.contains("pointer")) {
                ++actions;
                step.action = Step::Action::Pointer;
                step.value = ReadPair(item.at("pointer"), "pointer", 0.f, 1.f);
                if (!item.contains("down") || !item.at("down").is_boolean())
                    throw std::invalid_argument("\"pointer\" needs \"down\": true or false");
                step.flag = item.at("down").get<bool>();
            }
            if (item.contains("key")) {
                ++actions;
                step.action = Step::Action::Key;
                // A value that is not a string ends in the same error as an unknown name, and dump
                // shows it as written in the script.
                auto name = item.at("key").is_string() ? item.at("key").get<std::string>() : std::string();
                auto key = KeyFromName(name);
                if (!key) throw std::invalid_argument(fmt::format("unknown key {}", item.at("key").dump()));
                step.key = *key;
            }
            if (item.contains("focus")) {
                ++actions;
                step.action = Step::Action::Focus;
                if (!item.at("focus").is_boolean())
                    throw std::invalid_argument("\"focus\" must be true or false");
                step.flag = item.at("focus").get<bool>();
            }
            for (auto [name, action] : {std::pair{"click", Step::Action::Click},
                                        std::pair{"screenshot", Step::Action::Screenshot}}) {
                if (!item.contains(name)) continue;
                ++actions;
                step.action = action;
                if (!item.at(name).is_string() || item.at(name).get<std::string>().empty())
                    throw std::invalid_argument(fmt::format("\"{}\" needs a name", name));
                step.text = item.at(name).get<std::string>();
            }
            if (item.contains("window")) {
                ++actions;
                step.action = Step::Action::Window;
                step.value = ReadPair(item.at("window"), "window", 1.f, 16384.f);
                // Parse refuses 800.5 here, so the casts to int in Apply lose nothing.
                if (step.value != glm::floor(step.value))
                    throw std::invalid_argument("\"window\" needs whole numbers of pixels");
            }
            if (item.contains("quit")) {
                ++actions;
                step.action = Step::Action::Quit;
            }
            if (actions != 1) throw std::invalid_argument("a step has exactly one action");
            steps.push_back(std::move(step));
        } catch (const std::exception& e) {
            // The index counts from 0 in the script's own order, because sorting comes only after
            // all steps are read.
            throw DataError(fmt::format("{}: step {}: {}", source, i, e.what()));
        }
    }
    // Stable, so steps for the same frame run in the order they were written, such as a pointer
    // press before its release.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    return steps;
}

std::vector<ScriptPlayer::Step> ScriptPlayer::ParseFile(const std::string& path) {
    return Parse(ParseJsonFile(path), path);
}

// The engine is given a reference to this object, and the destructor takes it back, so the engine
// has to outlive the player.
ScriptPlayer::ScriptPlayer(Engine& e, std::vector<Step> s) : engine(e), steps(std::move(s)) {
    engine.AddSystem(*this);
}

ScriptPlayer::~ScriptPlayer() {
    engine.RemoveSystem(*this);
}

void ScriptPlayer::OnInputPhase() {
    InputState& input = engine.GetInput();
    // Releases come before new steps: a key scripted for frames 5 and 6 goes up and down again in
    // frame 6. The other way round, the second press would be ignored as already held. The
    // exchange empties the list first, so keys pressed below wait for the next frame.
    for (Key key : std::exchange(releaseNextFrame, {}))
        input.InjectKey(key, false);
    int64_t frame = engine.GetTime().frameCount;
    // Steps whose frame has already passed are caught up here too, and next only moves forward, so
    // each runs once.
    while (next < steps.size() && steps[next].at <= frame)
        Apply(steps[next++]);
}

void ScriptPlayer::Apply(const Step& step) {
    InputState& input = engine.GetInput();
    switch (step.action) {
    case Step::Action::Stick:
        input.InjectStick(step.value);
        break;
    case Step::Action::Pointer:
        // Scripts give the pointer as fractions of the screen, so they suit different window
        // sizes: 0.5, 0.5 on 1280x720 is pixel 640, 360. The size is the one in force when the
        // step runs.
        input.InjectPointer({step.value.x * static_cast<float>(input.ScreenWidth()),
                             step.value.y * static_cast<float>(input.ScreenHeight())},
                            step.flag);
        break;
    case Step::Action::Key:
        input.InjectKey(step.key, true);
        releaseNextFrame.push_back(step.key);
        break;
    case Step::Action::Focus:
        input.InjectFocus(step.flag);
        break;
    case Step::Action::Click:
        // A missing handler and a name it does not find are logged alike, and the script carries
        // on.
        if (!clickHandler || !clickHandler(step.text))
            Log::Error("Script: no button named \"{}\" to click", step.text);
        break;
    case Step::Action::Screenshot:
        if (screenshotHandler)
            screenshotHandler(step.text);
        else
            Log::Info("Script: screenshots need a window; skipped \"{}\"", step.text);
        break;
    case Step::Action::Window: {
        int width = static_cast<int>(step.value.x), height = static_cast<int>(step.value.y);
        // Without a handler only the recorded size changes, which is enough for later pointer
        // steps and for layout that reads Screen.
        if (resizeHandler)
            resizeHandler(width, height);
        else
            input.SetScreenSize(width, height);
        break;
    }
    case Step::Action::Quit:
        Application::Quit();
        break;
    }
}

} // namespace Orvane::Platform
