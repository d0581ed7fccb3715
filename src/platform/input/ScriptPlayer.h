#pragma once

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/resources/Json.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Scripted play: steps of input, each at a frame number, injected at the start of that frame
// as a player's hands would. The format is a contract of the command line (--script).
class ScriptPlayer final : public EngineSystem {
public:
    struct Step {
        enum class Action { Stick, Pointer, Key, Focus, Click, Screenshot, Window, Quit };
        int64_t at = 0;
        Action action = Action::Quit;
        glm::vec2 value{0.f};
        bool flag = false;
        Key key = Key::None;
        std::string text;
    };

    // Throws DataError naming the step and what is wrong with it.
    static std::vector<Step> Parse(const Json& script, const std::string& source = "script");
    static std::vector<Step> ParseFile(const std::string& path);

    ScriptPlayer(Engine& engine, std::vector<Step> steps);
    ~ScriptPlayer() override;

    // Clicking a UI button by name and taking a screenshot belong to the UI and the renderer.
    std::function<bool(const std::string&)> clickHandler;
    std::function<void(const std::string&)> screenshotHandler;
    // Resizing the window; without one the screen alone takes the size (a headless run).
    std::function<void(int, int)> resizeHandler;

    void OnInputPhase() override;
    bool Finished() const { return next >= steps.size(); }

private:
    void Apply(const Step& step);

    Engine& engine;
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<Key> releaseNextFrame;
};

} // namespace Orvane::Platform
