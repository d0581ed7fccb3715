/*
 * Owns the scene's objects and drives their components through each frame, from input and fixed
 * steps to rendering and destruction. A component goes from Activate through the pending starts
 * into one list per frame hook, and Deactivate takes it out again. Hooks may switch, create or
 * destroy things while a list is walked, so entries are set to null and the gaps closed once no
 * walk is under way. Destroyed objects and components move to a graveyard that is emptied at the
 * frame's end, which keeps pointers held by a running hook valid until then.
 */
#include "platform/engine/Engine.h"

#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cxxabi.h>
#include <typeinfo>

namespace Orvane::Platform {

namespace {
// Each engine remembers the one that was current before it and restores it on destruction, so
// nested engines must end in reverse order of their making.
Engine* current = nullptr;
}

std::string TypeNameOf(const Component& c) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(c).name();
    // The demangler allocates with malloc, hence free; on failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Engine::Engine() : previous(current) {
    // Set before the scene manager is made, so that Current() already works inside its
    // constructor.
    current = this;
    scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Roots are gathered first because DestroyTree reorders `objects` as it removes from it.
    std::vector<SceneObject*> roots;
    for (SceneObject* o : objects)
        if (!o->GetTransform().Parent()) roots.push_back(o);
    for (SceneObject* o : roots)
        DestroyTree(*o);
    ReleaseGraveyard();
    while (!ownedSystems.empty()) {
        // Each system leaves the phase list before it is freed, starting from the last one in the
        // list.
        RemoveSystem(*ownedSystems.back().second);
        ownedSystems.pop_back();
    }
    scenes.reset();
    // Restored last, so hooks and systems that run during the teardown still find this engine
    // through Current().
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *made;
    // `objects` and `owned` run in parallel: one slot holds the pointer in the first and the
    // ownership in the second. Knowing its slot lets DestroyTree remove the object without a
    // search.
    object.registrySlot = objects.size();
    objects.push_back(&object);
    owned.push_back(std::move(made));
    if (parent) {
        object.transform.parent = parent;
        parent->children.push_back(&object.transform);
    }
    // Inside a SetUp the object is held inactive, so components attached to it get no hooks until
    // the outermost SetUp ends.
    if (setUpDepth > 0) {
        object.settingUp = true;
        settingUp.push_back(&object);
    } else {
        RefreshActivation(object);
    }
    return object;
}

Engine::SetUp::SetUp(Engine& e) : engine(e) {
    ++engine.setUpDepth;
}

Engine::SetUp::~SetUp() {
    if (--engine.setUpDepth > 0) return;
    // Swapped out, as hooks may open set-ups of their own; handed back afterwards, so that a run of
    // instantiations reuses one buffer.
    std::vector<SceneObject*> made;
    made.swap(engine.settingUp);
    // Activating a parent goes on to its children, so every flag is cleared before the first
    // activation. An object reached twice is stopped by the unchanged-state test in
    // ApplyActivation.
    for (SceneObject* o : made)
        o->settingUp = false;
    for (SceneObject* o : made)
        if (!o->destroying) engine.RefreshActivation(*o);
    made.clear();
    if (engine.settingUp.empty()) engine.settingUp.swap(made);
}

void Engine::KeepAcrossScenes(SceneObject& object) {
    // The flag is put on the root, the only place DestroySceneObjects looks, so keeping a child
    // keeps its whole tree.
    object.GetTransform().Root().Owner().keepAcrossScenes = true;
}

SceneObject* Engine::Find(std::string_view name) const {
    // With duplicate names the first in the registry wins, which is not always the oldest, since
    // removals move the last object into the freed slot.
    for (SceneObject* o : objects)
        if (o->ActiveInHierarchy() && !o->destroying && o->Name() == name) return o;
    return nullptr;
}

// --- activation ----------------------------------------------------------------------------------

void Engine::RefreshActivation(SceneObject& object) {
    Transform* parent = object.transform.Parent();
    // A root counts as having an active parent.
    ApplyActivation(object, parent ? parent->Owner().activeInHierarchy : true);
}

void Engine::ApplyActivation(SceneObject& object, bool parentActive) {
    bool target = object.activeSelf && parentActive && !object.settingUp && !object.destroying;
    // Children depend on this object's state only, so when it does not change they are already
    // right and the walk stops here.
    if (target == object.activeInHierarchy) return;
    object.activeInHierarchy = target;
    // Indexed, as a hook may attach components and grow the vector. An empty slot is left by a
    // component destroyed earlier in the frame.
    for (size_t i = 0; i < object.components.size(); ++i) {
        // A hook may have switched the object again; the nested call has then done the rest.
        if (object.activeInHierarchy != target) return;
        if (Component* c = object.components[i].get()) target ? Activate(*c) : Deactivate(*c);
    }
    // The children as they were before any hook ran, since a hook may move them; a few fit on the
    // stack, which spares the common case an allocation.
    const auto& live = object.transform.Children();
    if (live.empty()) return;
    constexpr size_t Few = 8;
    if (live.size() <= Few) {
        std::array<Transform*, Few> children;
        size_t count = live.size();
        std::copy(live.begin(), live.end(), children.begin());
        // The state is read anew for each child, not taken from `target`: if a child's hook
        // switches this object, the remaining children follow the new state.
        for (size_t i = 0; i < count; ++i)
            ApplyActivation(children[i]->Owner(), object.activeInHierarchy);
        return;
    }
    auto children = live;
    for (Transform* child : children)
        ApplyActivation(child->Owner(), object.activeInHierarchy);
}

void Engine::AttachComponent(SceneObject& owner, Component& c) {
    // On an inactive object even OnCreate waits until the object first becomes active.
    if (owner.activeInHierarchy) Activate(c);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled == enabled) return;
    c.enabled = enabled;
    if (!c.owner->activeInHierarchy) return;
    enabled ? Activate(c) : Deactivate(c);
}

void Engine::Activate(Component& c) {
    if (c.destroying) return;
    if (!c.created) {
        // Set before the hook, so that a nested activation cannot run OnCreate twice. OnCreate
        // runs even for a disabled component, as `enabled` is only tested afterwards.
        c.created = true;
        Guard(c, "OnCreate", [&] { c.OnCreate(); });
    }
    // Tested after OnCreate because that hook may have disabled or destroyed the component,
    // switched its object off, or activated it already.
    if (!c.enabled || c.running || c.destroying || !c.owner->activeInHierarchy) return;
    c.running = true;
    // A component that has started before goes straight back to its frame hooks; a new one first
    // waits for OnStart.
    if (c.started)
        JoinHooks(c);
    else
        pendingStart.push_back(&c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::Deactivate(Component& c) {
    if (!c.running) return;
    c.running = false;
    if (c.started) {
        LeaveHooks(c);
    } else {
        // The entry is emptied so that the others keep their order. A component already swapped
        // into a running batch is not found here; RunPendingStarts skips it by its `running` flag.
        auto it = std::find(pendingStart.begin(), pendingStart.end(), &c);
        if (it != pendingStart.end()) *it = nullptr;
    }
    sequences.StopAll(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// --- the frame -----------------------------------------------------------------------------------

void Engine::RefreshHooks(Component& c) {
    // Brings the hook lists in line with changed sleepingHooks: hooks now asleep are left, then
    // JoinHooks enters those awake. A component that is not running or not started is in no list
    // and gets this right when it joins.
    if (!c.running || !c.started) return;
    for (int h = 0; h < Component::FrameHookCount; ++h)
        if (c.sleepingHooks & (1u << h) && c.hookSlots[h] >= 0) {
            hooked[h][static_cast<size_t>(c.hookSlots[h])] = nullptr;
            c.hookSlots[h] = -1;
            ++hookedGaps[h];
        }
    JoinHooks(c);
}

void Engine::JoinHooks(Component& c) {
    for (int h = 0; h < Component::FrameHookCount; ++h) {
        // Bit h stands for hook h. The slot test makes repeated calls harmless, since a component
        // already in a list is not added twice.
        if ((c.unusedHooks | c.sleepingHooks) & (1u << h) || c.hookSlots[h] >= 0) continue;
        c.hookSlots[h] = static_cast<int>(hooked[h].size());
        // Rejoining means going to the end, so the call order within a list is the order of
        // joining.
        hooked[h].push_back(&c);
    }
}

void Engine::LeaveHooks(Component& c) {
    for (int h = 0; h < Component::FrameHookCount; ++h) {
        if (c.hookSlots[h] < 0) continue;
        // Erasing would shift the entries behind it, upsetting both a walk in progress and the
        // slots stored in other components.
        hooked[h][static_cast<size_t>(c.hookSlots[h])] = nullptr;
        c.hookSlots[h] = -1;
        ++hookedGaps[h];
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart.empty()) {
        // Swapped with a spare buffer: hooks may enable more components, which start next round.
        std::vector<Component*> batch;
        batch.swap(startBatch);
        batch.swap(pendingStart);
        SortByExecutionOrder(batch, startSorted);
        for (Component* c : batch) {
            // A component switched off and on again by an earlier OnStart is both in this batch
            // and queued anew. It starts here, and `started` makes the second entry a no-op.
            if (!c || !c->running || c->started) continue;
            // Started and joined before the hook runs, so that a component disabling itself in
            // OnStart is taken out of the lists by Deactivate.
            c->started = true;
            JoinHooks(*c);
            Guard(*c, "OnStart", [&] { c->OnStart(); });
        }
        batch.clear();
        // clear() keeps the capacity, so the larger buffer is saved for the next round.
        if (startBatch.capacity() < batch.capacity()) startBatch.swap(batch);
    }
}

void Engine::SortByExecutionOrder(std::vector<Component*>& batch, std::vector<Component*>& sorted) {
    // Emptied entries sort as order 0 and are skipped when the batch is run.
    auto orderOf = [](const Component* c) { return c ? c->executionOrder : 0; };
    // A batch holds only a handful of distinct orders (a mine's thousands of new pieces have two),
    // so gathering each order in turn is a stable sort at a fraction of a merge sort's price.
    constexpr size_t FewOrders = 8;
    std::array<int, FewOrders> orders;
    size_t distinct = 0;
    for (const Component* c : batch) {
        int order = orderOf(c);
        if (std::find(orders.begin(), orders.begin() + distinct, order) != orders.begin() + distinct)
            continue;
        // A ninth distinct order falls back to a merge sort, which is stable too and gives the
        // same result.
        if (distinct == FewOrders) {
            std::stable_sort(batch.begin(), batch.end(),
                             [&](Component* a, Component* b) { return orderOf(a) < orderOf(b); });
            return;
        }
        // Kept ascending as it fills.
        size_t at = distinct++;
        for (; at > 0 && orders[at - 1] > order; --at)
            orders[at] = orders[at - 1];
        orders[at] = order;
    }
    if (distinct <= 1) return;
    sorted.clear();
    // One pass for each order. A batch with orders 5, 0, 5, -1 has filled `orders` with -1, 0, 5
    // and comes out as -1, 0, 5, 5, the two fives in the order they were queued.
    for (size_t i = 0; i < distinct; ++i)
        for (Component* c : batch)
            if (orderOf(c) == orders[i]) sorted.push_back(c);
    batch.swap(sorted);
}

namespace {
// Affects speed only, not which hooks run or in what order.
constexpr size_t PrefetchDistance = 24;
} // namespace

template <class F> void Engine::ForEachWithHook(Component::FrameHook hook, F&& call) {
    // Counted, not flagged: a hook may start another walk, and only the outermost may compact the
    // lists.
    ++iterating;
    auto& list = hooked[hook];
    // Indexing, not iterators: hooks may enable components, which appends to the list.
    for (size_t i = 0; i < list.size(); ++i) {
        // A big list's components lie all over memory: asking a few ahead lets the waits overlap.
        // A slot emptied this frame holds no component: there is nothing to ask for, and no address past it.
        if (i + PrefetchDistance < list.size())
            if (const Component* next = list[i + PrefetchDistance]) {
                const char* ahead = reinterpret_cast<const char*>(next);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        Component* c = list[i];
        if (!c || !c->running) continue;
        call(*c);
        // The call itself may have marked this hook as unused; the component is then dropped from
        // the list, so later frames do not call it. The slot is compared because the hook may
        // already have left it.
        if (c->unusedHooks & (1u << hook) && list[i] == c) {
            list[i] = nullptr;
            c->hookSlots[hook] = -1;
            ++hookedGaps[hook];
        }
    }
    if (--iterating == 0) Compact();
}

template <class F> void Engine::ForEachSystem(F&& call) {
    ++iteratingSystems;
    // The count is taken up front, so a system added during a phase first takes part in the next
    // one.
    for (size_t i = 0, n = systems.size(); i < n && i < systems.size(); ++i)
        if (EngineSystem* s = systems[i]) call(*s);
    if (--iteratingSystems == 0 && systemsDirty) {
        std::erase(systems, nullptr);
        systemsDirty = false;
    }
}

void Engine::Compact() {
    for (int h = 0; h < Component::FrameHookCount; ++h) {
        auto& list = hooked[h];
        // Compacting costs a pass over the list, so it waits until an eighth is empty: 800 entries
        // put up with 99 gaps and are closed up at 100.
        if (hookedGaps[h] == 0 || hookedGaps[h] * 8 < list.size()) continue;
        std::erase(list, nullptr);
        // Every entry may have moved, so each component learns its new slot; LeaveHooks would
        // otherwise empty someone else's.
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->hookSlots[h] = static_cast<int>(i);
        hookedGaps[h] = 0;
    }
}

void Engine::FixedSteps() {
    time.accumulator += time.deltaTime;
    int steps = 0;
    // The small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (time.accumulator + 1e-7 >= FixedDeltaTime && steps < MaxFixedStepsPerFrame) {
        // Before each step, so that a component created in one step has had OnStart before its
        // first OnFixedStep in the next.
        RunPendingStarts();
        time.inFixedStep = true;
        ForEachWithHook(Component::FixedStepHook,
                        [this](Component& c) { Guard(c, "OnFixedStep", [&] { c.OnFixedStep(); }); });
        ForEachSystem([](EngineSystem& s) { s.OnPhysicsStep(FixedDeltaTime); });
        time.inFixedStep = false;
        time.fixedTime += FixedDeltaTime;
        // Because of the tolerance this may end a hair below zero, which the next frame's time
        // makes up.
        time.accumulator -= FixedDeltaTime;
        ++steps;
    }
    // Drop the backlog of a long stall rather than carrying it into the following frames.
    if (steps == MaxFixedStepsPerFrame && time.accumulator >= FixedDeltaTime)
        time.accumulator = std::fmod(time.accumulator, static_cast<double>(FixedDeltaTime));
}

void Engine::Frame(float unscaledDelta) {
    // A negative delta counts as zero, so the clocks do not run backwards.
    unscaledDelta = std::max(0.f, unscaledDelta);
    time.inFrame = true;
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = unscaledDelta * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDelta;

    // Input comes first, so that all later phases of this frame see the same fresh state.
    ForEachSystem([](EngineSystem& s) { s.OnInputPhase(); });
    for (bool focused : input.TakeFocusChanges())
        DispatchFocus(focused);

    FixedSteps();
    // A short frame may run no fixed step, and the last step may have enabled components; both
    // must start before OnUpdate.
    RunPendingStarts();
    ForEachWithHook(Component::UpdateHook,
                    [this](Component& c) { Guard(c, "OnUpdate", [&] { c.OnUpdate(); }); });
    sequences.ResumeTimed();
    ForEachSystem([this](EngineSystem& s) { s.OnAnimationPhase(time.deltaTime); });
    ForEachWithHook(Component::AfterUpdateHook,
                    [this](Component& c) { Guard(c, "OnAfterUpdate", [&] { c.OnAfterUpdate(); }); });
    ForEachSystem([](EngineSystem& s) { s.OnRenderPhase(); });

    time.inEndOfFrame = true;
    sequences.ResumeEndOfFrame();
    time.inEndOfFrame = false;
    input.EndFrame();

    FlushDestruction();
    scenes->PerformRequestedLoad();
    // After the load, so that whatever is destroyed during it is freed in this frame too.
    ReleaseGraveyard();
    time.inFrame = false;
    ++time.frameCount;
}

void Engine::RunOverlayHooks() {
    ForEachWithHook(Component::OverlayHook,
                    [this](Component& c) { Guard(c, "OnOverlay", [&] { c.OnOverlay(); }); });
}

namespace {
template <class F> void ForEachActiveComponent(const std::vector<SceneObject*>& objects, F&& call) {
    // Collected before any call, as hooks may change the object and component lists. The
    // references are checked again on use, since an earlier hook may have destroyed or disabled a
    // later target.
    std::vector<Ref<Component>> targets;
    for (SceneObject* o : objects)
        if (o->ActiveInHierarchy())
            for (const auto& c : o->Components())
                if (c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (t && t->IsActiveAndEnabled()) call(*t);
}
} // namespace

void Engine::DispatchFocus(bool focused) {
    ForEachActiveComponent(
        objects, [&](Component& c) { Guard(c, "OnFocusChanged", [&] { c.OnFocusChanged(focused); }); });
}

void Engine::DispatchQuit() {
    ForEachActiveComponent(objects, [&](Component& c) { Guard(c, "OnQuit", [&] { c.OnQuit(); }); });
}

void Engine::RemoveSystem(EngineSystem& system) {
    // While a phase walks the list, the place is emptied and closed when it is done.
    if (iteratingSystems > 0) {
        std::replace(systems.begin(), systems.end(), &system, static_cast<EngineSystem*>(nullptr));
        systemsDirty = true;
        return;
    }
    std::erase(systems, &system);
}

void Engine::NotifySceneLoaded(int buildIndex) {
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(buildIndex); });
}

// --- destruction ---------------------------------------------------------------------------------

uint32_t Engine::LifeOf(const Object& target) {
    // Only objects are recycled, so only they count lives; a component reports 0 throughout.
    auto* object = dynamic_cast<const SceneObject*>(&target);
    return object ? object->life : 0;
}

void Engine::Destroy(Object& target, float delay) {
    // The token tells later whether the target still exists without touching its memory. The life
    // is noted because Recycle raises it: a request made in life 3 no longer matches once the
    // object is in life 4. The delay runs in scaled time, and zero means the end of the current
    // frame when called within one.
    scheduled.push_back({&target, target.Token(), time.time + std::max(0.f, delay), LifeOf(target)});
}

void Engine::DestroyNow(Object& target) {
    if (!target.Alive()) return;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // An object with a recycler goes back to it instead of being destroyed, unless its
        // destruction has already begun.
        if (object->recycler && !object->destroying)
            Recycle(*object);
        else
            DestroyTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component);
    }
}

void Engine::Recycle(SceneObject& object) {
    // What destruction would do up to the memory: off, the hooks' sequences stopped, and any
    // Destroy already asked for void.
    ++object.life;
    object.SetActive(false);
    // Deactivate stops sequences only for components that were running, so the whole tree is gone
    // through, inactive parts included.
    auto stop = [&](auto& self, SceneObject& o) -> void {
        for (auto& c : o.components)
            if (c) sequences.StopAll(*c);
        for (Transform* child : o.transform.Children())
            self(self, child->Owner());
    };
    stop(stop, object);
    object.recycler->Recycle(object);
}

void Engine::Revive(SceneObject& object) {
    // OnReuse reaches the whole tree while it is still inactive, ahead of any OnEnable. OnCreate
    // and OnStart do not run again for components that had them, because `created` and `started`
    // stay set, so state for a new life has to be reset in OnReuse.
    auto renew = [&](auto& self, SceneObject& o) -> void {
        for (auto& c : o.components)
            if (c && !c->destroying) Guard(*c, "OnReuse", [&] { c->OnReuse(); });
        for (Transform* child : o.transform.Children())
            self(self, child->Owner());
    };
    renew(renew, object);
    object.SetActive(true);
}

void Engine::DestroyComponent(Component& c) {
    if (c.destroying) return;
    // Set before any hook, so that OnDisable or OnDestroy can neither reactivate the component nor
    // destroy it twice.
    c.destroying = true;
    Deactivate(c);
    // OnDestroy pairs with OnCreate: a component that was never active gets neither.
    if (c.created) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.MarkDestroyed();
    // The component stays in its owner's list (flagged) until the frame ends, so a hook that is
    // walking that list is not disturbed.
    SceneObject& owner = *c.owner;
    auto it = std::find_if(owner.components.begin(), owner.components.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components.end()) {
        // Ownership moves to the graveyard and an empty slot stays behind, so indexes into the
        // list do not shift; ReleaseGraveyard closes the gap.
        graveyard.push_back(std::move(*it));
        it->reset();
        gapped.push_back(&owner);
    }
}

void Engine::DestroyTree(SceneObject& object) {
    if (object.destroying) return;
    std::vector<SceneObject*> tree;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        tree.push_back(&o);
        o.destroying = true;
        for (Transform* child : o.transform.Children())
            self(self, child->Owner());
    };
    // The whole tree is flagged before the first hook runs, so no hook can switch part of it on
    // again or start destroying a child separately.
    collect(collect, object);

    // Disable first (the whole tree), then destroy, as the hooks' contract says.
    ApplyActivation(object, false);
    for (SceneObject* o : tree)
        for (auto& c : o->components)
            if (c && !c->destroying) {
                c->destroying = true;
                Deactivate(*c);
                // Needed besides Deactivate, which does nothing for a component that was not
                // running, and after which OnDisable may have started new sequences.
                sequences.StopAll(*c);
                if (c->created) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }

    object.transform.Detach();
    // Marked as destroyed only after all hooks have run, so during OnDestroy the rest of the tree
    // still counts as alive.
    for (SceneObject* o : tree) {
        for (auto& c : o->components)
            if (c) c->MarkDestroyed();
        o->MarkDestroyed();
        size_t slot = o->registrySlot;
        if (slot < objects.size() && objects[slot] == o) {
            // The last entry fills the hole: removing B from A, B, C, D leaves A, D, C, and D's
            // slot becomes 1. Both arrays must change together.
            graveyard.push_back(std::move(owned[slot]));
            objects[slot] = objects.back();
            owned[slot] = std::move(owned.back());
            objects[slot]->registrySlot = slot;
            objects.pop_back();
            owned.pop_back();
        }
    }
}

void Engine::FlushDestruction() {
    // Indexing: OnDestroy hooks may schedule more destruction, handled in the same pass when due.
    for (size_t i = 0; i < scheduled.size(); ++i) {
        // Copied, since a hook run by DestroyNow may schedule more and reallocate the vector.
        Scheduled s = scheduled[i];
        // The token must be tested first: LifeOf reads the target, which may already be freed when
        // it is not alive.
        if (s.token->alive && s.due <= time.time && LifeOf(*s.target) == s.life) DestroyNow(*s.target);
    }
    // Requests that were due but void, their object having been recycled since, are dropped here
    // as well.
    std::erase_if(scheduled, [&](const Scheduled& s) { return !s.token->alive || s.due <= time.time; });
}

void Engine::DestroySceneObjects() {
    // DestroyTree reorders `objects`, so a copy is walked. Objects destroyed along the way are
    // still held by the graveyard, so asking them whether they are alive is valid.
    auto snapshot = objects;
    for (SceneObject* o : snapshot)
        if (o->Alive() && !o->destroying && !o->transform.Parent() && !o->keepAcrossScenes) DestroyTree(*o);
}

// Frees memory that running hooks and walks may still point to, so it must be called only when
// none is under way.
void Engine::ReleaseGraveyard() {
    // Only the objects that lost a component have gaps; an object destroyed since is still held.
    for (SceneObject* o : gapped)
        std::erase(o->components, nullptr);
    gapped.clear();
    graveyard.clear();
}

} // namespace Orvane::Platform
