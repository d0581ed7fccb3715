/*
 * Keeps the stock in one State that all instances share. InitPool fills it, GetPoolObject takes an
 * instance through FindFree and Occupy, and Dispose gives it back. SetOccupied changes the
 * occupied flag and the free set together, which keeps the two in step once InitPool has filled
 * the set. Until InitPool has run there are no templates, so GetPoolObject only logs an error and
 * returns null.
 */
#include "core/PoolObject.h"

#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"

#include <algorithm>
#include <unordered_map>

namespace Orvane {

using namespace Platform;

// The pool of the current level. Per kind, the instances in pool order and which of them are
// free: the first free instance of a kind is the lowest free slot, found without walking the
// taken ones.
struct PoolObject::State {
    // An instance's kindSlot is both its index in members and its number in free, so members must
    // not be reordered or shortened while the pool is in use.
    struct Kind {
        std::vector<Ref<PoolObject>> members;
        FreeSlotSet free;
    };

    unsigned generation = 0;
    Ref<SceneObject> poolParent;
    std::vector<PooledTemplate> templates;
    std::vector<Ref<PoolObject>> pool;
    std::vector<Kind> kinds;
    std::unordered_map<int, int> kindOfId;

    // The kind table of this instance's pool, or null for one outside it.
    Kind* KindOf(const PoolObject& o) {
        // An instance of an earlier pool still carries its old kindIndex and kindSlot, which may
        // now belong to another instance. The generation test keeps it from touching the present
        // free sets.
        if (o.kindSlot < 0 || o.generation != generation) return nullptr;
        return &kinds[static_cast<size_t>(o.kindIndex)];
    }
};

PoolObject::State& PoolObject::TheState() {
    static State state;
    return state;
}

void PoolObject::SetOccupied(bool value) {
    // A repeated call ends here, so handing an instance back twice leaves the free set alone.
    if (occupied == value) return;
    occupied = value;
    if (State::Kind* kind = TheState().KindOf(*this))
        value ? kind->free.Erase(static_cast<size_t>(kindSlot))
              : kind->free.Insert(static_cast<size_t>(kindSlot));
}

void PoolObject::Dispose() {
    Owner().SetActive(false);
    SetOccupied(false);
}

void PoolObject::Occupy(const glm::vec3& pos) {
    // Moved before it is switched on, so the object is not active at its old place.
    GetTransform().SetPosition(pos);
    Owner().SetActive(true);
    SetOccupied(true);
}

void PoolObject::InitPool() {
    State& state = TheState();
    ++state.generation;
    state.kinds.clear();
    state.kindOfId.clear();
    state.templates.clear();
    state.pool.clear();
    state.poolParent = &CreateObject("PoolParent");

    std::vector<std::string> names = Templates::InFolder(TemplateFolder);
    state.pool.reserve(names.size() * ResourcesCount);
    // Hooks wait until the whole stock exists; instances handed back before then never run them.
    ObjectBatch batch;
    for (const std::string& name : names) {
        for (int n = 0; n < ResourcesCount; ++n) {
            PoolObject* made = Spawn(name);
            // Leaving at the first failure logs one error for such a template instead of one per
            // copy.
            if (!made) break; // not a pooled template: skip it
            if (n == 0) {
                state.templates.push_back({name, made->id});
                // Templates with the same id share one Kind, because emplace inserts just the
                // first. The second template's instances continue the numbering: slots 0 to 4999,
                // then 5000 to 9999.
                if (state.kindOfId.emplace(made->id, static_cast<int>(state.kinds.size())).second)
                    state.kinds.emplace_back();
            }
            int index = state.kindOfId.at(made->id);
            State::Kind& kind = state.kinds[static_cast<size_t>(index)];
            made->generation = state.generation;
            made->kindIndex = index;
            made->kindSlot = static_cast<int>(kind.members.size());
            kind.members.emplace_back(made);
            state.pool.emplace_back(made);
        }
    }
    // The sets are sized only now, since a kind shared by several templates has its final member
    // count after the whole loop.
    for (State::Kind& kind : state.kinds) {
        kind.free.Reset(kind.members.size());
        for (size_t slot = 0; slot < kind.members.size(); ++slot)
            if (!kind.members[slot]->occupied) kind.free.Insert(slot);
    }
}

PoolObject* PoolObject::Spawn(std::string_view templateName) {
    const Ref<SceneObject>& poolParent = TheState().poolParent;
    Transform* parent = poolParent ? &poolParent->GetTransform() : nullptr;
    SceneObject& object = Instantiate(templateName, ParkedPosition, glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    auto* pooled = object.GetComponent<PoolObject>();
    if (!pooled) {
        Log::Error("The template {} is not a pooled object", templateName);
        DestroyNow(object);
        return nullptr;
    }
    // The instance has no kindSlot yet, so this reaches no free set. Dispose is virtual, so a
    // derived class's own hand-back work runs on each new instance too.
    pooled->Dispose();
    return pooled;
}

// The slot stays in the set, so repeated calls give the same instance until it is occupied.
PoolObject* PoolObject::FindFree(int id) {
    State& state = TheState();
    auto it = state.kindOfId.find(id);
    if (it == state.kindOfId.end()) return nullptr;
    State::Kind& kind = state.kinds[static_cast<size_t>(it->second)];
    // An instance destroyed while free (its level's objects never run hooks while parked) is
    // dropped here the first time it comes up.
    for (size_t slot = kind.free.First(); slot != FreeSlotSet::npos; slot = kind.free.First()) {
        if (PoolObject* found = kind.members[slot].Get()) return found;
        kind.free.Erase(slot);
    }
    return nullptr;
}

PoolObject* PoolObject::GetPoolObject(int id, const glm::vec3& pos) {
    PoolObject* found = FindFree(id);
    if (!found) {
        const auto& templates = TheState().templates;
        auto it = std::find_if(templates.begin(), templates.end(), [&](const auto& t) { return t.id == id; });
        if (it == templates.end()) {
            Log::Error("No pooled template has the kind {}", id);
            return nullptr;
        }
        // This instance keeps kindSlot -1, so its later Dispose switches it off without adding a
        // slot to the set.
        found = Spawn(it->name);
        if (!found) return nullptr;
    }
    found->Occupy(pos);
    return found;
}

const std::vector<Ref<PoolObject>>& PoolObject::Pool() {
    return TheState().pool;
}

SceneObject* PoolObject::PoolParent() {
    return TheState().poolParent.Get();
}

const std::vector<PoolObject::PooledTemplate>& PoolObject::TemplateList() {
    return TheState().templates;
}

void from_json(const Json& j, PoolObject& pooled) {
    Read(j, "id", pooled.id);
    // The flag is private, so it goes through a local that starts from the present value.
    bool saveable = pooled.Saveable();
    Read(j, "saveable", saveable);
    pooled.SetSaveable(saveable);
}

} // namespace Orvane
