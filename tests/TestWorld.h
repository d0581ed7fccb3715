#pragma once

// The one test world. Every test that runs an engine runs it here, so that frames, the game's
// registration and the class-wide state work the same way in every suite:
//
//   class BlockTest : public Orvane::Testing::WorldTest {};      // a gtest fixture, or
//   using SceneTests = Orvane::Testing::WorldTest;               // the same under a suite's name, or
//   Orvane::Testing::TestWorld world;                            // a member or a local
//   using LifecycleTests = Orvane::Testing::EngineTest;          // the engine alone (tests/platform)
//
// A world makes a headless engine current, registers the game (templates, component types, the
// save hooks), points the resources at the packaged data/resources and the saves at a fresh data
// folder of its own (removed with the world), and puts every piece of class-wide state back to a
// fresh start (ResetClassState) when it is made and again when it goes away. Frames(n) steps n
// frames of the headless game's fixed 1/60 s. A suite that needs more (a mine with a grid, a HUD
// on a screen) builds a thin helper on top of this one; it does not step frames or reset state
// its own way.

#include "platform/engine/Engine.h"
#include "platform/resources/Json.h"
#include "platform/scene/SceneObject.h"

#include <filesystem>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Testing {

class TestWorld {
public:
    // The headless game's frame: every frame advances this much real time.
    static constexpr float FrameDelta = 1.f / 60.f;

    struct Options {
        // Register the game's templates and component types (engine-only suites leave it off).
        bool game = true;
        // The screen the input and the UI lay out against; 0 keeps the engine's default.
        int screenWidth = 0;
        int screenHeight = 0;
    };

    TestWorld() : TestWorld(Options{}) {}
    explicit TestWorld(Options options);
    virtual ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // `n` frames of FrameDelta each.
    void Frames(int n = 1);
    // As many frames as make `seconds` of real time, rounded to the nearest frame.
    void Seconds(float seconds);
    // `n` frames of exactly one physics step each, for worlds that count physics steps.
    void Steps(int n = 1);

    // An object from a registered template, its root at `position`.
    Platform::SceneObject& Make(std::string_view templateName, const glm::vec3& position = glm::vec3(0.f));
    // The component `T` of an object made from a template.
    template <class T> T& Make(std::string_view templateName, const glm::vec3& position = glm::vec3(0.f)) {
        T* component = Make(templateName, position).GetComponent<T>();
        if (!component) throw std::logic_error("the template has no such component");
        return *component;
    }

    // The main camera a level has, looking down on the mine from `position` at 55 degrees, for
    // what is placed on the screen by the world (the HUD's marks and figures).
    Platform::SceneObject& MineCamera(const glm::vec3& position = {0.f, 11.f, -7.5f});

    // A level given as scene JSON, under a build index; its objects are set up now.
    void LoadLevel(const Platform::Json& level, int buildIndex = 1);
    // A level of the packaged build (data/build.json) by build index, loaded now.
    void LoadLevel(int buildIndex);

    // This world's own data folder (the saves, the analytics log); empty when it is made.
    const std::filesystem::path& DataDir() const { return stage.dataDir; }

    // Every class-wide piece of the game's and the engine's state back to a fresh start: the
    // miner's class data, the music, the settings and progress records, the save hooks, the
    // pickup spawner, the analytics service, the static events. The world calls it; a test calls
    // it only to simulate a fresh start of the program in the middle.
    static void ResetClassState();

    // Declared before the engine: it sets the stage before the engine exists and puts it back
    // after the engine has gone.
    struct Stage {
        explicit Stage(const Options& options);
        ~Stage();
        Options options;
        std::filesystem::path dataDir;
        std::filesystem::path previousRoot;
        std::string previousDataDir;
    };

private:
    Stage stage;

public:
    // A journal for HookRecorder; it outlives the engine, whose teardown still reports into it.
    std::vector<std::string> journal;
    Platform::Engine engine;
};

// The world as a gtest fixture.
class WorldTest : public ::testing::Test, public TestWorld {
protected:
    WorldTest() = default;
    explicit WorldTest(Options options) : TestWorld(options) {}
};

// The world without the game registered, for the engine's own suites (tests/platform).
class EngineTest : public WorldTest {
protected:
    EngineTest() : WorldTest({.game = false}) {}
};

} // namespace Orvane::Testing
