#pragma once

#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orvane::Platform {

class SceneObject;
class Transform;
class Sequence;
class SequenceHandle;

// The base of every behaviour attached to a scene object. The hooks are called by the engine;
// each comment says when. A class may declare `static constexpr int ExecutionOrder` to have
// its OnStart run before (lower) or after (higher) others of the same frame.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy: the component is taking part in frames.
    bool IsActiveAndEnabled() const { return running; }
    int ExecutionOrder() const { return executionOrder; }

    template <class T> T* GetComponent() const;

    // A component with nothing to do for a while leaves the OnUpdate calls (false), costing
    // nothing per frame, and takes them up again (true) when something sets it going.
    void SetUpdating(bool value);
    // Whether the engine calls its OnUpdate every frame now: it has one, takes part in frames,
    // has had its first frame and is not idle.
    bool Updating() const { return hookSlots[UpdateHook] >= 0; }

    // Runs a timed sequence hosted by this component until it ends, is stopped, or this
    // component is disabled or destroyed. It runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

protected:
    Component() = default;

    // The object was made (or first became active, if it was made inactive): once.
    virtual void OnCreate() {}
    // The component began taking part in frames: enabled with its object active.
    virtual void OnEnable() {}
    // Its first frame, before its first fixed step or update.
    virtual void OnStart() {}
    // The per-frame hooks below tell the engine, the first time they run as Component's own
    // (not overridden), that this component has none of them, so it is not called for it again:
    // a mine of idle blocks costs nothing per frame. An override must not call them.
    // Every frame.
    virtual void OnUpdate() { unusedHooks |= 1u << UpdateHook; }
    // Every frame, after every component's update, sequences and tweens.
    virtual void OnAfterUpdate() { unusedHooks |= 1u << AfterUpdateHook; }
    // Every physics step (0.02 s of scaled time), before the physics world steps.
    virtual void OnFixedStep() { unusedHooks |= 1u << FixedStepHook; }
    // It stopped taking part in frames (disabled, its object deactivated, or destroyed).
    virtual void OnDisable() {}
    // It is being destroyed (only if OnCreate ran).
    // A pooled object is taken again: before it is switched back on, each component forgets the
    // life it had (ObjectPool).
    virtual void OnReuse() {}
    virtual void OnDestroy() {}
    // Every pass of the immediate-mode overlay (windowed runs only).
    virtual void OnOverlay() { unusedHooks |= 1u << OverlayHook; }
    // A trigger collider touching this object's colliders began or stopped touching.
    virtual void OnTriggerEnter(class Collider& /*other*/) {}
    virtual void OnTriggerLeave(class Collider& /*other*/) {}
    // A solid collider began touching this object's colliders.
    virtual void OnCollision(class Collider& /*other*/) {}
    // The app gained or lost the input focus.
    virtual void OnFocusChanged(bool /*focused*/) {}
    // The app is quitting.
    virtual void OnQuit() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class ContactDispatch;

    // The hooks the engine calls every frame or step, each with a list of the components having it.
    enum FrameHook { FixedStepHook, UpdateHook, AfterUpdateHook, OverlayHook, FrameHookCount };

    SceneObject* owner = nullptr;
    int executionOrder = 0;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool running = false;
    bool destroying = false;
    uint8_t unusedHooks = 0;
    uint8_t sleepingHooks = 0;
    // Places in the engine's lists of each hook, -1 when not in one.
    std::array<int, FrameHookCount> hookSlots{-1, -1, -1, -1};
};

} // namespace Orvane::Platform
