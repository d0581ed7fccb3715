#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpatialHash.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

// What the world keeps for one enabled collider.
// A query reads the object, then the start of the shape: they share the first cache line.
struct alignas(64) PhysicsEntry {
    // The collider's object and serial, kept here so queries need not visit the collider.
    const SceneObject* object = nullptr;
    CollisionShape shape;
    Collider* collider = nullptr;
    uint64_t serial = 0;
    Bounds bounds;
    // The transform's world version the shape was last built from.
    uint32_t transformVersion = 0;
    bool synced = false;
    uint32_t version = 0;
    Rigidbody* body = nullptr;
    size_t slot = 0;
    // Place in the list of colliders that a body carries.
    size_t movingSlot = 0;
    // Place in the query grid.
    glm::ivec3 hashMin{0}, hashMax{0};
    bool hashed = false;
    bool hashOversize = false;
    // The next entry of a collider on the same transform (the transform's watch tag is the first).
    PhysicsEntry* nextOnTransform = nullptr;
};

namespace {

std::pair<uint64_t, uint64_t> PairKey(const Collider& a, const Collider& b) {
    return std::minmax(a.Serial(), b.Serial());
}

bool LayerPasses(const PhysicsEntry& e, int mask) {
    int layer = e.object->Layer();
    return layer >= 0 && layer < Layers::Count && (mask & (1 << layer)) != 0;
}

glm::vec3 Freeze(glm::vec3 v, int constraints, int firstBit) {
    for (int i = 0; i < 3; ++i)
        if (constraints & (firstBit << i)) v[i] = 0.f;
    return v;
}

} // namespace

struct PhysicsWorld::Impl {
    // Entries live in blocks of a few hundred, reused once freed: a mine's blocks are made together
    // and searched together, so they should lie together in memory.
    static constexpr size_t EntriesPerBlock = 256;
    std::vector<std::unique_ptr<PhysicsEntry[]>> entryBlocks;
    std::vector<PhysicsEntry*> spareEntries;
    std::vector<PhysicsEntry*> entries;
    // Queries and pairs look colliders up here. Most colliders never move, and only the ones a body
    // carries look for partners, so a grid of cells about the size of a mine block answers both; a
    // tree over thousands of still blocks would cost more to build than all their queries.
    SpatialHash<PhysicsEntry> grid{1.5f};
    std::vector<PhysicsEntry*> moving;
    std::vector<Rigidbody*> bodies;
    // Sorted: a set's node for every pair was an allocation at each shot's hit.
    std::vector<std::pair<uint64_t, uint64_t>> ignored;
    ContactDispatch contacts;
    // The transforms of the colliders tell it when they move.
    MoveLog moves;

    std::vector<PhysicsEntry*> candidates;
    std::vector<PhysicsEntry*> found;
    std::vector<PhysicsEntry*> pushing;
    std::vector<PhysicsEntry*> own;
    std::vector<Rigidbody*> stepBodies;
    std::vector<Collider*> tree;
    std::vector<Collider*> results;
    std::vector<ContactDispatch::Touch> touching;

    void Sync(PhysicsEntry& e) {
        const Collider& c = *e.collider;
        const Transform& t = c.GetTransform();
        if (e.synced && t.WorldVersion() == e.transformVersion && e.version == c.version) return;
        e.synced = true;
        e.transformVersion = t.WorldVersion();
        e.version = c.version;
        e.shape = c.WorldShape();
        e.bounds = e.shape.GetBounds();
        if (e.hashed) grid.Move(e);
    }

    // Transforms change behind the world's back; those that carry colliders say so.
    void SyncAll() {
        for (Transform* t : moves.Take())
            for (auto* e = static_cast<PhysicsEntry*>(t->WatchTag()); e; e = e->nextOnTransform)
                Sync(*e);
    }

    void Watch(PhysicsEntry& e) {
        Transform& t = e.collider->GetTransform();
        e.nextOnTransform = static_cast<PhysicsEntry*>(t.WatchTag());
        t.Watch(&moves, &e);
    }

    void Unwatch(PhysicsEntry& e) {
        Transform& t = e.collider->GetTransform();
        auto* head = static_cast<PhysicsEntry*>(t.WatchTag());
        if (head == &e) {
            if (e.nextOnTransform)
                t.Watch(&moves, e.nextOnTransform);
            else
                t.Watch(nullptr, nullptr);
        } else {
            for (PhysicsEntry* p = head; p; p = p->nextOnTransform)
                if (p->nextOnTransform == &e) {
                    p->nextOnTransform = e.nextOnTransform;
                    break;
                }
        }
        e.nextOnTransform = nullptr;
    }

    PhysicsEntry& NewEntry() {
        if (spareEntries.empty()) {
            entryBlocks.push_back(std::make_unique<PhysicsEntry[]>(EntriesPerBlock));
            for (size_t i = EntriesPerBlock; i-- > 0;)
                spareEntries.push_back(&entryBlocks.back()[i]);
        }
        PhysicsEntry* e = spareEntries.back();
        spareEntries.pop_back();
        *e = PhysicsEntry{};
        return *e;
    }

    // Most colliders ride on no body. Looking for the bodies the world knows up the collider's
    // tree spares them a search through every component above them; a body not yet enabled finds
    // its colliders itself when it is.
    Rigidbody* BodyOf(const Collider& c) const {
        if (bodies.empty()) return nullptr;
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
            for (const Rigidbody* b : bodies)
                if (&b->GetTransform() == t) return c.AttachedRigidbody();
        return nullptr;
    }

    void SetBody(PhysicsEntry& e, Rigidbody* body) {
        if (e.body && !body) {
            moving[e.movingSlot] = moving.back();
            moving[e.movingSlot]->movingSlot = e.movingSlot;
            moving.pop_back();
        } else if (!e.body && body) {
            e.movingSlot = moving.size();
            moving.push_back(&e);
        }
        e.body = body;
    }

    bool Ignored(const Collider& a, const Collider& b) const {
        return !ignored.empty() && std::binary_search(ignored.begin(), ignored.end(), PairKey(a, b));
    }

    void Candidates(const Bounds& b) {
        candidates.clear();
        grid.Query(b, [this](PhysicsEntry& e) { candidates.push_back(&e); });
    }

    void Integrate(Rigidbody& b, float dt) {
        Transform& t = b.GetTransform();
        if (b.pendingPosition) {
            t.SetPosition(*b.pendingPosition);
            b.pendingPosition.reset();
        } else if (!b.isKinematic) {
            if (b.useGravity) b.velocity += Rigidbody::Gravity * dt;
            b.velocity = Freeze(b.velocity, b.constraints, Rigidbody::FreezePositionX);
            if (b.velocity != glm::vec3(0.f)) t.SetPosition(t.Position() + b.velocity * dt);
        }
        if (b.pendingRotation) {
            t.SetRotation(*b.pendingRotation);
            b.pendingRotation.reset();
        } else if (!b.isKinematic) {
            b.angularVelocity = Freeze(b.angularVelocity, b.constraints, Rigidbody::FreezeRotationX);
            float speed = glm::length(b.angularVelocity);
            if (speed > 0.f)
                t.SetRotation(
                    glm::normalize(glm::angleAxis(speed * dt, b.angularVelocity / speed) * t.Rotation()));
        }
    }

    // Moves a body out of the solid colliders its own solid colliders overlap. A few passes settle
    // corners, where leaving one wall can mean entering the next.
    void PushOut(Rigidbody& b) {
        own.clear();
        tree.clear();
        b.Owner().GetComponentsInChildren(tree);
        for (Collider* c : tree)
            if (c->entry && c->entry->body == &b && !c->IsTrigger()) own.push_back(c->entry);
        Transform& t = b.GetTransform();
        for (int pass = 0; pass < 4; ++pass) {
            bool moved = false;
            for (PhysicsEntry* e : own) {
                Candidates(e->bounds);
                // In creation order, so a body wedged between walls leaves them the same way
                // however the grid happens to hold them.
                std::sort(candidates.begin(), candidates.end(),
                          [](const PhysicsEntry* x, const PhysicsEntry* y) { return x->serial < y->serial; });
                pushing.assign(candidates.begin(), candidates.end());
                for (PhysicsEntry* other : pushing) {
                    if (other == e || other->body == &b || other->collider->IsTrigger()) continue;
                    if (Ignored(*e->collider, *other->collider)) continue;
                    glm::vec3 dir;
                    float dist;
                    if (!Narrowphase::Penetration(e->shape, other->shape, dir, dist)) continue;
                    glm::vec3 delta = Freeze(dir * dist, b.constraints, Rigidbody::FreezePositionX);
                    if (glm::dot(delta, delta) < 1e-12f) continue;
                    t.SetPosition(t.Position() + delta);
                    SyncAll();
                    // What drove the body into the wall is spent on it.
                    float into = glm::dot(b.velocity, dir);
                    if (into < 0.f) b.velocity -= dir * into;
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }

    // Each collider a body carries meets what lies within the contact offset of it. Colliders that
    // nothing moves never meet, and the parts of one body never meet each other.
    void FindTouching() {
        touching.clear();
        for (PhysicsEntry* a : moving) {
            Bounds area{a->bounds.center, a->bounds.extents + glm::vec3(Physics::ContactOffset)};
            grid.Query(area, [&](PhysicsEntry& b) {
                if (b.body == a->body) return;
                // A pair of two bodies' colliders is found from both sides; the older one reports it.
                if (b.body && b.collider->Serial() < a->collider->Serial()) return;
                if (Ignored(*a->collider, *b.collider)) return;
                bool trigger = a->collider->IsTrigger() || b.collider->IsTrigger();
                if (!Narrowphase::Overlap(a->shape, b.shape, trigger ? 0.f : Physics::ContactOffset)) return;
                touching.push_back({a->collider, b.collider, trigger});
            });
        }
    }
};

PhysicsWorld::PhysicsWorld(Engine&) : impl(std::make_unique<Impl>()) {
    // The step's and the searches' buffers start with room for a busy moment, so that play does
    // not meet an allocation each time it reaches a new high.
    constexpr size_t Busy = 1024;
    impl->candidates.reserve(Busy);
    impl->found.reserve(Busy);
    impl->results.reserve(Busy);
    impl->touching.reserve(Busy);
    impl->stepBodies.reserve(Busy);
    impl->ignored.reserve(Busy);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl->entries) {
        e->collider->GetTransform().Watch(nullptr, nullptr);
        e->collider->entry = nullptr;
        e->collider->world = nullptr;
    }
    for (Rigidbody* b : impl->bodies)
        b->world = nullptr;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Impl& w = *impl;
    w.SyncAll();
    // Kept in a buffer of its own: no hook runs before the contacts, but bodies may still leave.
    w.stepBodies.assign(w.bodies.begin(), w.bodies.end());
    for (Rigidbody* b : w.stepBodies)
        w.Integrate(*b, dt);
    w.SyncAll();
    for (Rigidbody* b : w.stepBodies)
        if (!b->isKinematic) w.PushOut(*b);
    w.SyncAll();
    w.FindTouching();
    auto touching = std::move(w.touching);
    w.contacts.Update(touching);
    w.touching = std::move(touching);
}

const std::vector<Collider*>& PhysicsWorld::Overlap(const CollisionShape& shape, int layerMask,
                                                    QueryTriggers triggers) {
    Impl& w = *impl;
    w.SyncAll();
    // The candidates' entries and objects lie all over memory; asking for all of them before
    // testing any lets the waits overlap.
    w.candidates.clear();
    w.grid.Query(shape.GetBounds(), [&](PhysicsEntry& e) {
        __builtin_prefetch(&e);
        w.candidates.push_back(&e);
    });
    for (const PhysicsEntry* e : w.candidates)
        __builtin_prefetch(e->object);
    w.found.clear();
    for (PhysicsEntry* e : w.candidates) {
        if (triggers == QueryTriggers::Ignore && e->collider->IsTrigger()) continue;
        if (!LayerPasses(*e, layerMask)) continue;
        if (Narrowphase::Overlap(shape, e->shape)) w.found.push_back(e);
    }
    std::sort(w.found.begin(), w.found.end(),
              [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->serial < b->serial; });
    w.results.resize(w.found.size());
    for (size_t i = 0; i < w.found.size(); ++i)
        w.results[i] = w.found[i]->collider;
    return w.results;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, int layerMask, QueryTriggers triggers, RaycastHit& hit) {
    Impl& w = *impl;
    float len = glm::length(direction);
    if (!(len > 1e-7f) || !(maxDistance >= 0.f)) return false;
    glm::vec3 dir = direction / len;
    // An endless cast still has to stop somewhere: far beyond any level.
    float reach = std::min(maxDistance, 1e5f);
    w.SyncAll();
    glm::vec3 end = origin + dir * reach;
    Bounds swept{(origin + end) * 0.5f, glm::abs(end - origin) * 0.5f + glm::vec3(radius)};
    w.Candidates(swept);
    bool found = false;
    for (PhysicsEntry* e : w.candidates) {
        const Collider& c = *e->collider;
        if (triggers == QueryTriggers::Ignore && c.IsTrigger()) continue;
        if (!LayerPasses(*e, layerMask)) continue;
        float distance;
        glm::vec3 point, normal;
        if (!Narrowphase::SphereCast(origin, radius, dir, reach, e->shape, distance, point, normal)) continue;
        bool better = !found || distance < hit.distance ||
                      (distance == hit.distance && c.Serial() < hit.collider->Serial());
        if (!better) continue;
        found = true;
        hit = {e->collider, point, normal, distance};
    }
    return found;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    auto& ignored = impl->ignored;
    auto key = PairKey(a, b);
    auto at = std::lower_bound(ignored.begin(), ignored.end(), key);
    bool there = at != ignored.end() && *at == key;
    if (ignore && !there)
        ignored.insert(at, key);
    else if (!ignore && there)
        ignored.erase(at);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return impl->Ignored(a, b);
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl->entries.size());
}

void PhysicsWorld::Add(Collider& c) {
    if (c.entry) return;
    Impl& w = *impl;
    PhysicsEntry& e = w.NewEntry();
    e.collider = &c;
    e.object = &c.Owner();
    e.serial = c.Serial();
    e.slot = w.entries.size();
    c.entry = &e;
    w.entries.push_back(&e);
    w.SetBody(e, w.BodyOf(c));
    w.Sync(e);
    w.grid.Insert(e);
    w.Watch(e);
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.entry) return;
    Impl& w = *impl;
    PhysicsEntry& e = *c.entry;
    size_t slot = e.slot;
    w.SetBody(e, nullptr);
    w.Unwatch(e);
    w.grid.Erase(e);
    c.entry = nullptr;
    w.entries[slot] = w.entries.back();
    w.entries[slot]->slot = slot;
    w.entries.pop_back();
    w.spareEntries.push_back(&e);
    w.contacts.EndAll(c);
}

void PhysicsWorld::Forget(const Collider& c) {
    std::erase_if(impl->ignored,
                  [s = c.Serial()](const auto& pair) { return pair.first == s || pair.second == s; });
}

void PhysicsWorld::Resync(Collider& c) {
    if (c.entry) impl->Sync(*c.entry);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (std::find(impl->bodies.begin(), impl->bodies.end(), &body) == impl->bodies.end())
        impl->bodies.push_back(&body);
    for (Collider* c : body.Owner().GetComponentsInChildren<Collider>())
        if (c->entry) impl->SetBody(*c->entry, c->AttachedRigidbody());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase(impl->bodies, &body);
    for (Collider* c : body.Owner().GetComponentsInChildren<Collider>())
        if (c->entry) impl->SetBody(*c->entry, c->AttachedRigidbody());
}

} // namespace Orvane::Platform
