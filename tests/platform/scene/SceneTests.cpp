/*
 * Loads scenes from JSON and checks the order in which objects, components and references come to
 * life. The fixture registers a component type and a template by name, which the level texts then
 * refer to. Tests load parsed levels directly, or write a build list to disk and load from it by
 * index, at once, at the end of a frame or in the background. The last test feeds in broken levels
 * and reads the error messages.
 */
#include "HookRecorder.h"
#include "TestWorld.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane::Platform {
namespace {

// Counts the scene's objects when it is set up, to show that the whole scene exists by then.
struct Census : Component {
    // Static, so all instances add to one list; SetUp clears it because it outlives a single test.
    static inline std::vector<size_t> seen;
    Ref<SceneObject> partner;
    void OnCreate() override { seen.push_back(Owner().GetEngine().Objects().size()); }
};
void from_json(const Json& j, Census& c) {
    Read(j, "partner", c.partner);
}

class SceneTest : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        Census::seen.clear();
        ComponentTypes::Register<Census>("Census");
        // Builds a root with a Census and a child, Inner, with another, so one level entry yields
        // two objects and two counts.
        Templates::Register("Pair", [](SceneObject& root) {
            root.AddComponent<Census>();
            Engine::Current().CreateObject("Inner", &root.GetTransform()).AddComponent<Census>();
        });
    }
};

TEST_F(SceneTest, AllObjectsExistBeforeAnyHookAndReferencesResolveByName) {
    // Five objects come from this: First, Second, Inner from the template, Folder and Nested.
    // First names Second, which stands later in the list, so its reference can't be resolved while
    // First is being read.
    Json level = Json::parse(R"({"objects": [
        {"name": "First", "components": {"Census": {"partner": "Second"}}},
        {"template": "Pair", "name": "Second", "position": [1, 2, 3], "uid": 7,
         "components": {"Census": {"partner": "First"}}},
        {"name": "Folder", "active": false, "children": [{"name": "Nested", "components": {"Census": {}}}]}
    ]})");
    engine.Scenes().LoadSceneFromJson(level, 1);
    // First, Second and Inner are set up; Nested waits for its inactive folder.
    EXPECT_THAT(Census::seen, testing::ElementsAre(5u, 5u, 5u));
    SceneObject* first = engine.Find("First");
    SceneObject* second = engine.Find("Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<Census>()->partner.Get(), second);
    // Second gets a Census from the template and is given one in the level too. Only three counts
    // were recorded, so the level's data filled the template's component and didn't add another.
    EXPECT_EQ(second->GetComponent<Census>()->partner.Get(), first);
    EXPECT_EQ(second->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(second->SceneUid(), 7);
    EXPECT_EQ(second->GetTransform().ChildCount(), 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
}

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsSurvivors) {
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": [{"name": "Old"}]})"), 1);
    SceneObject& kept = engine.CreateObject("Kept");
    kept.AddComponent<Testing::HookRecorder>(journal);
    engine.KeepAcrossScenes(kept);
    // Old is destroyed by the second load, so this must turn empty and not dangle.
    Ref<SceneObject> old(engine.Find("Old"));
    int loaded = -1;
    engine.Scenes().sceneLoaded.Add(&loaded, [&](int index) { loaded = index; });

    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": [{"name": "New"}]})"), 2);
    EXPECT_FALSE(old);
    EXPECT_TRUE(engine.Find("Kept"));
    EXPECT_TRUE(engine.Find("New"));
    EXPECT_EQ(loaded, 2);
    // One creation and one enabling in the whole journal: the kept object was neither disabled,
    // destroyed nor set up again by the load.
    EXPECT_THAT(Testing::LifecycleOnly(journal), testing::ElementsAre("Kept.OnCreate", "Kept.OnEnable"));
}

TEST_F(SceneTest, BuildListLoadsByIndexAtTheEndOfTheFrameAndInTheBackground) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("orvane-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "build.json") << R"({"scenes": ["levels/a.json", "levels/b.json"]})";
    std::ofstream(dir / "levels/a.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(dir / "levels/b.json") << R"({"objects": [{"name": "B"}]})";
    engine.Scenes().LoadBuildList(dir);
    EXPECT_EQ(engine.Scenes().SceneCount(), 2);
    engine.Scenes().LoadSceneNow(0);
    // Only asks for the change: A is still found on the next line, and B takes its place once a
    // frame has run.
    engine.Scenes().LoadScene(1);
    EXPECT_TRUE(engine.Find("A"));
    Frames(1);
    EXPECT_FALSE(engine.Find("A"));
    EXPECT_TRUE(engine.Find("B"));

    auto operation = engine.Scenes().LoadSceneAsync(0);
    // Holds the loaded scene back: progress stops at 0.9 and the operation isn't done, however
    // many frames pass, until this is set to true.
    operation->allowSceneActivation = false;
    Frames(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(engine.Find("A"));
    std::filesystem::remove_all(dir);
}

TEST_F(SceneTest, BrokenLevelDataNamesTheFileAndTheField) {
    struct Case {
        const char* level;
        const char* message;
    };
    // Each case pairs a level with a part of its message: an unknown template, an unknown
    // component type, a reference to a name that no object has, a position with two numbers, and a
    // level without its object list.
    for (const Case& c : {
             Case{R"({"objects": [{"template": "Nope"}]})", "unknown template \"Nope\""},
             Case{R"({"objects": [{"name": "X", "components": {"Nope": {}}}]})",
                  "unknown component type \"Nope\""},
             Case{R"({"objects": [{"name": "X", "components": {"Census": {"partner": "Ghost"}}}]})",
                  "objects[0] (X).components.Census"},
             Case{R"({"objects": [{"name": "X", "position": [1, 2]}]})", "expected an array of 3 numbers"},
             Case{R"({"things": []})", "objects"},
         }) {
        try {
            // The last argument is the name that the messages must begin with; the level itself is
            // passed in already parsed.
            engine.Scenes().LoadSceneFromJson(Json::parse(c.level), 1, "levels/broken.json");
            // Reached only when the load didn't throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << c.level;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("levels/broken.json: ")) << c.level;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.level;
        }
    }
}

} // namespace
} // namespace Orvane::Platform
