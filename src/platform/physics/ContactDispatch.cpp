#include "platform/physics/ContactDispatch.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace Orvane::Platform {

void ContactDispatch::Update(const std::vector<Touch>& touching) {
    ++stepCount;
    entering.clear();
    leaving.clear();
    for (const Touch& t : touching) {
        Collider* a = t.a;
        Collider* b = t.b;
        if (b->Serial() < a->Serial()) std::swap(a, b);
        Key key{a->Serial(), b->Serial()};
        auto it = contacts.find(key);
        if (it != contacts.end() && it->second.trigger != t.trigger) {
            // A collider switched between solid and trigger while touching: the old contact ends.
            leaving.push_back(it->second);
            contacts.erase(it);
            it = contacts.end();
        }
        if (it == contacts.end()) {
            State s;
            s.a = a;
            s.b = b;
            s.trigger = t.trigger;
            s.step = stepCount;
            contacts.emplace(key, s);
            entering.push_back(key);
        } else {
            it->second.step = stepCount;
        }
    }
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->second.step == stepCount) {
            ++it;
            continue;
        }
        leaving.push_back(it->second);
        it = contacts.erase(it);
    }

    // Leaves first, so a count of who is inside never runs ahead. Every hook may change the world,
    // so each contact is looked up again before its hooks run.
    for (const State& s : leaving)
        Leave(s);
    std::sort(entering.begin(), entering.end());
    for (const Key& key : entering) {
        auto it = contacts.find(key);
        if (it == contacts.end() || it->second.started) continue;
        State& s = it->second;
        if (!s.a || !s.b) continue;
        s.started = true;
        s.enteredA = true;
        Ref<Collider> a = s.a, b = s.b;
        Hook hook = s.trigger ? Hook::Enter : Hook::Collision;
        Notify(*a, *b, hook);
        // The first side's hooks may have ended the contact already.
        it = contacts.find(key);
        if (it == contacts.end() || !a || !b) continue;
        it->second.enteredB = true;
        Notify(*b, *a, hook);
    }
}

void ContactDispatch::EndAll(const Collider& collider) {
    uint64_t serial = collider.Serial();
    std::vector<State> ended;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->first.first != serial && it->first.second != serial) {
            ++it;
            continue;
        }
        ended.push_back(it->second);
        it = contacts.erase(it);
    }
    for (const State& s : ended)
        Leave(s);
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
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.Components())
        if (c && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    Engine& engine = object.GetEngine();
    for (auto& ref : targets) {
        if (!keep) return;
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (hook) {
        case Hook::Enter:
            engine.Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
            break;
        case Hook::Leave:
            engine.Guard(*c, "OnTriggerLeave", [&] { c->OnTriggerLeave(other); });
            break;
        case Hook::Collision:
            engine.Guard(*c, "OnCollision", [&] { c->OnCollision(other); });
            break;
        }
    }
}

} // namespace Orvane::Platform
