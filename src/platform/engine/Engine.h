#pragma once

#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Orvane::Platform {

class SceneManager;

// A piece of the engine that takes part in the frame (physics, rendering, audio, scripted input).
// Each hook runs at its place in Engine::Frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: gather or inject input.
    virtual void OnInputPhase() {}
    // After the components' OnFixedStep of one physics step of `dt` seconds.
    virtual void OnPhysicsStep(float /*dt*/) {}
    // After the sequences of the frame: animate (tweens, animators) by the frame's delta.
    virtual void OnAnimationPhase(float /*dt*/) {}
    // After every OnAfterUpdate: draw, play sound.
    virtual void OnRenderPhase() {}
    // A scene was loaded and its objects set up.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
};

// The engine: owns the scene objects, runs their hooks and the frame loop. One engine is the
// current one; the static facades (Time, Input, Destroy, ...) work on it.
class Engine final : public SequenceScheduler::Clock {
public:
    // A physics step of scaled time, the rate the game's movement is tuned for.
    static constexpr float FixedDeltaTime = 0.02f;
    // After a long stall the world would otherwise run many steps at once and fall further behind.
    static constexpr int MaxFixedStepsPerFrame = 8;

    struct TimeState {
        int64_t frameCount = 0;
        float deltaTime = 0.f;
        float unscaledDeltaTime = 0.f;
        float timeScale = 1.f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double levelLoadTime = 0.0;
        double accumulator = 0.0;
        bool inFrame = false;
        bool inFixedStep = false;
        bool inEndOfFrame = false;
        int targetFrameRate = -1;
    };

    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Objects. A new object is active and belongs to the loaded scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction at the end of this frame, or after `delay` seconds of scaled time.
    void Destroy(Object& target, float delay = 0.f);
    // Destruction now: hooks run at once; the memory is released at the end of the frame.
    void DestroyNow(Object& target);
    void KeepAcrossScenes(SceneObject& object);
    // A pooled object handed back now (off, waiting), and one back in play: its components'
    // OnReuse, then on again.
    void Recycle(SceneObject& object);
    void Revive(SceneObject& object);
    const std::vector<SceneObject*>& Objects() const { return objects; }
    // First object of that name that is active in the hierarchy.
    SceneObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* o : objects)
            if (!o->Destroying() && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (SceneObject* o : objects)
            if (!o->Destroying() && (includeInactive || o->ActiveInHierarchy()))
                for (T* t : o->GetComponents<T>())
                    found.push_back(t);
        return found;
    }

    // While a set-up is open, new objects wait: their OnCreate/OnEnable run when it closes, in
    // creation order, so that a scene's or template's objects all exist before any hook runs.
    class SetUp {
    public:
        explicit SetUp(Engine& engine);
        ~SetUp();
        SetUp(const SetUp&) = delete;
        SetUp& operator=(const SetUp&) = delete;

    private:
        Engine& engine;
    };

    // One frame of `unscaledDelta` real seconds, in the order: input, fixed steps, starts,
    // updates, sequences, animation, after-updates, rendering, end-of-frame sequences,
    // deferred destruction, a requested scene load.
    void Frame(float unscaledDelta);

    const TimeState& GetTime() const { return time; }
    void SetTimeScale(float scale) { time.timeScale = scale < 0.f ? 0.f : scale; }
    void SetTargetFrameRate(int fps) { time.targetFrameRate = fps; }
    void MarkLevelLoaded() { time.levelLoadTime = time.time; }

    SequenceScheduler& Sequences() { return sequences; }
    InputState& GetInput() { return input; }
    SceneManager& Scenes() { return *scenes; }

    void AddSystem(EngineSystem& system) { systems.push_back(&system); }
    // A system this engine makes on first use (`T(Engine&)`) and owns: it takes part in frames and
    // outlives every object of the engine, so components can leave it while they are destroyed.
    template <class T> T& OwnedSystem() {
        for (auto& [type, system] : ownedSystems)
            if (type == typeid(T)) return static_cast<T&>(*system);
        auto made = std::make_unique<T>(*this);
        T& system = *made;
        ownedSystems.emplace_back(typeid(T), std::move(made));
        AddSystem(system);
        return system;
    }
    void RemoveSystem(EngineSystem& system);
    const std::vector<EngineSystem*>& Systems() const { return systems; }
    void NotifySceneLoaded(int buildIndex);

    // Overlay passes: the renderer calls this inside its immediate-mode frame.
    void RunOverlayHooks();
    void DispatchFocus(bool focused);
    void DispatchQuit();
    // Runs a hook of a component, turning an escaping exception into an error line.
    template <class F> void Guard(Component& c, const char* hook, F&& call);
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Clock for sequences.
    double ScaledTime() const override { return time.time; }
    double UnscaledTime() const override { return time.unscaledTime; }
    int64_t Frame() const override { return time.frameCount; }
    bool InFrame() const override { return time.inFrame; }
    bool InEndOfFrame() const override { return time.inEndOfFrame; }

    // Used by objects and components.
    void RefreshActivation(SceneObject& object);
    void AttachComponent(SceneObject& owner, Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    // The component's wish for frame hooks changed (Component::SetUpdating).
    void RefreshHooks(Component& component);
    // Every object not kept across scenes, destroyed now (a scene is being replaced).
    void DestroySceneObjects();

private:
    void Activate(Component& c);
    void Deactivate(Component& c);
    void ApplyActivation(SceneObject& object, bool parentActive);
    void RunPendingStarts();
    static void SortByExecutionOrder(std::vector<Component*>& batch, std::vector<Component*>& scratch);
    void FixedSteps();
    // Calls `call` on every running component that has that hook, dropping those found without.
    template <class F> void ForEachWithHook(Component::FrameHook hook, F&& call);
    // Each system of the frame's start; one added meanwhile joins from the next phase.
    template <class F> void ForEachSystem(F&& call);
    void JoinHooks(Component& c);
    void LeaveHooks(Component& c);
    void Compact();
    void DestroyComponent(Component& c);
    void DestroyTree(SceneObject& object);
    void FlushDestruction();
    void ReleaseGraveyard();

    struct Scheduled {
        Object* target;
        std::shared_ptr<ObjectToken> token;
        double due;
        // The object's life when it was asked for (Recycler).
        uint32_t life;
    };
    static uint32_t LifeOf(const Object& target);

    TimeState time;
    std::vector<SceneObject*> objects;
    std::vector<std::unique_ptr<SceneObject>> owned;
    std::array<std::vector<Component*>, Component::FrameHookCount> hooked;
    // Emptied places of each list; it is closed up once they are a good part of it, so that a
    // pickup leaving does not cost a walk over a mine's blocks.
    std::array<size_t, Component::FrameHookCount> hookedGaps{};
    std::vector<Component*> pendingStart;
    // Buffers of the starts, kept so a frame of starts allocates nothing once they have grown.
    std::vector<Component*> startBatch, startSorted;
    // Objects a destroyed component left a gap in, closed at the end of the frame.
    std::vector<SceneObject*> gapped;
    std::vector<Scheduled> scheduled;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<SceneObject*> settingUp;
    std::vector<EngineSystem*> systems;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> ownedSystems;
    int setUpDepth = 0;
    int iterating = 0;
    int iteratingSystems = 0;
    bool systemsDirty = false;
    bool quitRequested = false;
    SequenceScheduler sequences{*this};
    InputState input;
    std::unique_ptr<SceneManager> scenes;
    Engine* previous = nullptr;
};

std::string TypeNameOf(const Component& c);

template <class F> void Engine::Guard(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{}.{} of {} failed: {}", TypeNameOf(c), hook, c.Name(), e.what());
    }
}

} // namespace Orvane::Platform
