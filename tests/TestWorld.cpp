#include "TestWorld.h"

#include "app/GameRegistry.h"
#include "core/Game.h"
#include "persistence/SaveLoad.h"
#include "platform/base/ClassState.h"
#include "platform/engine/Application.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "world/Grid.h"

#include <atomic>
#include <unistd.h>

namespace Orvane::Testing {

namespace {

std::filesystem::path FreshDataDir() {
    // Process id plus counter: worlds alive together in one process, and test processes running in
    // parallel, each get their own folder.
    static std::atomic<int> count{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("orvane-world-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::error_code ec;
    // A folder left by an earlier process with the same id is emptied first. Failure here is
    // ignored through the error code, while failing to create the folder below throws.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

void TestWorld::ResetClassState() {
    // Every piece of class-wide state registered its reset where it is declared.
    Platform::ClassState::ResetAll();
}

TestWorld::Stage::Stage(const Options& options)
    : options(options), dataDir(FreshDataDir()), previousRoot(Platform::Resources::Root()),
      previousDataDir(Platform::Storage::DataDir()) {
    ResetClassState();
    // The previous root and data folder were captured in the initialiser list, before these two
    // setters overwrite them; the destructor hands them back.
    Platform::Resources::SetRoot(ORVANE_TEST_DATA_DIR "/resources");
    Platform::Storage::SetDataDir(dataDir.string());
    // After the reset: registering puts the game's own save hooks back.
    if (options.game) RegisterGame();
}

TestWorld::Stage::~Stage() {
    // First: what the engine's teardown saved lands before the data folder goes.
    ResetClassState();
    Platform::Resources::SetRoot(previousRoot);
    Platform::Storage::SetDataDir(previousDataDir);
    // The error code keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

TestWorld::TestWorld(Options options) : stage(options) {
    // The width alone decides whether a size is applied, so a height given without a width has no
    // effect.
    if (options.screenWidth > 0) engine.GetInput().SetScreenSize(options.screenWidth, options.screenHeight);
}

TestWorld::~TestWorld() {
    // As the game does before any scene goes away: the teardown must not rebuild the mine.
    if (Grid::Instance()) Grid::Instance()->SceneReload();
    // A save still on its way must land before the data folder goes.
    SaveLoad::Flush();
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine.Frame(FrameDelta);
}

void TestWorld::Seconds(float seconds) {
    // Adding a half before the cut rounds to the nearest frame: 0.11 s is 6.6 frames, 7.1 after
    // the addition, so 7 frames run.
    Frames(static_cast<int>(seconds / FrameDelta + 0.5f));
}

void TestWorld::Steps(int n) {
    // A frame as long as the fixed step leaves no remainder to build up between frames, unlike
    // Frames, whose length is set separately.
    for (int i = 0; i < n; ++i)
        engine.Frame(Platform::Engine::FixedDeltaTime);
}

Platform::SceneObject& TestWorld::Make(std::string_view templateName, const glm::vec3& position) {
    return Platform::Instantiate(templateName, position);
}

Platform::SceneObject& TestWorld::MineCamera(const glm::vec3& position) {
    Platform::SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Platform::Camera>();
    camera.GetTransform().SetPosition(position);
    camera.GetTransform().SetEulerAngles({55.f, 0.f, 0.f});
    return camera;
}

void TestWorld::LoadLevel(const Platform::Json& level, int buildIndex) {
    engine.Scenes().LoadSceneFromJson(level, buildIndex);
}

void TestWorld::LoadLevel(int buildIndex) {
    // The build list is loaded first because the index on the next line refers to it.
    engine.Scenes().LoadBuildList(ORVANE_TEST_DATA_DIR);
    engine.Scenes().LoadSceneNow(buildIndex);
}

} // namespace Orvane::Testing
