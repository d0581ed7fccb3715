#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Platform {

class Engine;
class SceneObject;

// A scene load started in the background. The scene replaces the current one at the end of a
// frame once activation is allowed; until then progress stays at 0.9.
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.f : 0.9f; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    bool done = false;
};

// The scenes of the build (data/build.json) by build index, and loading them. Loading replaces
// every object not kept across scenes; the new scene's objects are all made before any of
// their hooks run.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine(engine) {}

    // Reads <dataRoot>/build.json: {"scenes": ["levels/startup.json", ...]}.
    void LoadBuildList(const std::filesystem::path& dataRoot);
    void SetBuildList(std::vector<std::string> scenePaths, std::filesystem::path dataRoot = {});
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    int ActiveSceneIndex() const { return activeIndex; }
    const std::string& ScenePath(int index) const { return scenes.at(static_cast<size_t>(index)); }

    // At the end of the current frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // At once (start-up, tests). Throws DataError for a broken level file.
    void LoadSceneNow(int buildIndex);
    // A scene given as data, with the build index it should report.
    void LoadSceneFromJson(const Json& level, int buildIndex, const std::string& source = "scene");

    // Raised after a scene's objects were made and set up.
    Event<int> sceneLoaded;

    void PerformRequestedLoad();

private:
    Json ReadLevel(int buildIndex) const;
    void Build(const Json& level, const std::string& source);

    Engine& engine;
    std::filesystem::path dataRoot;
    std::vector<std::string> scenes;
    int activeIndex = -1;
    int requestedIndex = -1;
    std::shared_ptr<AsyncOperation> requestedOperation;
};

} // namespace Orvane::Platform
