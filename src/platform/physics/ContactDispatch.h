#pragma once

#include "platform/scene/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvane::Platform {

class Collider;
class SceneObject;

// Remembers which pairs touch and turns changes into the components' trigger and collision hooks.
// The hooks go to the components of each collider's object and of the object of the rigid body
// that carries it. A pair with a trigger gets enter and leave; a solid pair gets a collision when
// it starts touching.
class ContactDispatch {
public:
    struct Touch {
        Collider* a;
        Collider* b;
        bool trigger;
    };

    ContactDispatch();

    // The pairs touching after a physics step: new ones enter, missing ones leave.
    void Update(const std::vector<Touch>& touching);
    // The collider leaves the world: its pairs end now, while it still exists, and every side whose
    // object is still active hears of it, so counts of who is inside stay true.
    void EndAll(const Collider& collider);
    size_t Count() const { return contacts.size(); }

private:
    enum class Hook { Enter, Leave, Collision };
    struct State {
        Ref<Collider> a, b;
        bool trigger = false;
        // The enter hooks have begun; each side is told it left only if it was told it entered.
        bool started = false;
        bool enteredA = false, enteredB = false;
        uint64_t step = 0;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    struct Contact {
        Key key;
        State state;
    };

    static void Notify(Collider& self, Collider& other, Hook hook);
    static void NotifyObject(SceneObject& object, Collider& other, Hook hook);
    static void Leave(const State& state);
    // The contact of the pair, or null; hooks change the list, so it is looked up again each time.
    Contact* Find(const Key& key);

    // Sorted by key, in memory of its own: a map's node for each new contact was an allocation
    // whenever the miner brushed against another block or took a pickup.
    std::vector<Contact> contacts;
    uint64_t stepCount = 0;
    // The step's new and ended contacts, and the merge's output, in buffers kept across steps.
    std::vector<Contact> fresh;
    std::vector<Contact> merged;
    std::vector<Key> entering;
    std::vector<State> leaving;
    // The contacts EndAll ends; taken while it runs, as their hooks may end others.
    std::vector<State> spareEnded;
};

} // namespace Orvane::Platform
