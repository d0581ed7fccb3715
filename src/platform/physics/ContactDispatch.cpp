#include "platform/physics/ContactDispatch.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace Orvane::Platform {

ContactDispatch::ContactDispatch() {
    // Room for a busy moment (a payout's pickups landing around the miner), so that play does not
    // meet an allocation each time it reaches a new high.
    constexpr size_t Busy = 1024;
    contacts.reserve(Busy);
    merged.reserve(Busy);
    fresh.reserve(Busy / 4);
    entering.reserve(Busy / 4);
    leaving.reserve(Busy / 4);
    spareEnded.reserve(Busy / 4);
}

ContactDispatch::Contact* ContactDispatch::Find(const Key& key) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Contact& c, const Key& k) { return c.key < k; });
    return it != contacts.end() && it->key == key ? &*it : nullptr;
}

void ContactDispatch::Update(const std::vector<Touch>& touching) {
    ++stepCount;
    fresh.clear();
    entering.clear();
    leaving.clear();
    for (const Touch& t : touching) {
        Collider* a = t.a;
        Collider* b = t.b;
        if (b->Serial() < a->Serial()) std::swap(a, b);
        Key key{a->Serial(), b->Serial()};
        Contact* known = Find(key);
        if (known && known->state.trigger != t.trigger) {
            // A collider switched between solid and trigger while touching: the old contact ends.
            leaving.push_back(known->state);
            contacts.erase(contacts.begin() + (known - contacts.data()));
            known = nullptr;
        }
        if (known) {
            known->state.step = stepCount;
            continue;
        }
        State s;
        s.a = a;
        s.b = b;
        s.trigger = t.trigger;
        s.step = stepCount;
        fresh.push_back({key, s});
    }
    // A pair listed twice begins once (both listings are the same two colliders).
    std::sort(fresh.begin(), fresh.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                fresh.end());
    // The pairs no longer touching end, in the order of their keys; the new ones join.
    merged.clear();
    auto next = fresh.begin();
    for (Contact& c : contacts) {
        if (c.state.step != stepCount) {
            leaving.push_back(std::move(c.state));
            continue;
        }
        for (; next != fresh.end() && next->key < c.key; ++next)
            merged.push_back(std::move(*next));
        merged.push_back(std::move(c));
    }
    for (; next != fresh.end(); ++next)
        merged.push_back(std::move(*next));
    contacts.swap(merged);
    for (const Contact& c : fresh)
        entering.push_back(c.key);

    // Leaves first, so a count of who is inside never runs ahead. Every hook may change the world,
    // so each contact is looked up again before its hooks run.
    for (const State& s : leaving)
        Leave(s);
    for (const Key& key : entering) {
        Contact* c = Find(key);
        if (!c || c->state.started) continue;
        State& s = c->state;
        if (!s.a || !s.b) continue;
        s.started = true;
        s.enteredA = true;
        Ref<Collider> a = s.a, b = s.b;
        Hook hook = s.trigger ? Hook::Enter : Hook::Collision;
        Notify(*a, *b, hook);
        // The first side's hooks may have ended the contact already.
        c = Find(key);
        if (!c || !a || !b) continue;
        c->state.enteredB = true;
        Notify(*b, *a, hook);
    }
}

void ContactDispatch::EndAll(const Collider& collider) {
    uint64_t serial = collider.Serial();
    std::vector<State> ended = std::move(spareEnded);
    ended.clear();
    std::erase_if(contacts, [&](Contact& c) {
        if (c.key.first != serial && c.key.second != serial) return false;
        ended.push_back(std::move(c.state));
        return true;
    });
    for (const State& s : ended)
        Leave(s);
    ended.clear();
    if (ended.capacity() > spareEnded.capacity()) spareEnded = std::move(ended);
}

void ContactDispatch::Leave(const State& s) {
    if (!s.trigger) return;
    if (s.enteredA && s.a && s.b) Notify(*s.a, *s.b, Hook::Leave);
    if (s.enteredB && s.a && s.b) Notify(*s.b, *s.a, Hook::Leave);
}

void ContactDispatch::Notify(Collider& self, Collider& other, Hook hook) {
    Ref<Collider> keep(other);
    SceneObject& object = self.Owner();
    Rigidbody* body = self.AttachedRigidbody();
    SceneObject* bodyObject = body ? &body->Owner() : nullptr;
    NotifyObject(object, other, hook);
    if (bodyObject && bodyObject != &object && keep) NotifyObject(*bodyObject, other, hook);
}

void ContactDispatch::NotifyObject(SceneObject& object, Collider& other, Hook hook) {
    if (!object.ActiveInHierarchy()) return;
    Ref<Collider> keep(other);
    Engine& engine = object.GetEngine();
    // Each component is looked at again when its turn comes: an earlier one's hook may have
    // switched it off or destroyed it, or the other collider.
    object.ForEachComponent<Component>([&](Component& c) {
        if (!keep || !c.IsActiveAndEnabled()) return;
        switch (hook) {
        case Hook::Enter:
            engine.Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
            break;
        case Hook::Leave:
            engine.Guard(c, "OnTriggerLeave", [&] { c.OnTriggerLeave(other); });
            break;
        case Hook::Collision:
            engine.Guard(c, "OnCollision", [&] { c.OnCollision(other); });
            break;
        }
    });
}

} // namespace Orvane::Platform
