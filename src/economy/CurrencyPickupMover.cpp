/*
 * Ticks the registered pickups once per update and closes the gaps left by removed ones in the
 * same pass. Each pickup stores its own index in moverSlot, which makes removal a direct lookup;
 * whatever moves an entry must update that index too. The pointers are not owned, so a pickup has
 * to be removed before it is destroyed.
 */
#include "economy/CurrencyPickupMover.h"

#include "economy/CurrencyPickup.h"
#include "platform/engine/World.h"
#include "platform/scene/Object.h"

namespace Orvane {

using namespace Platform;

namespace {
Ref<CurrencyPickupMover> instance;
} // namespace

CurrencyPickupMover* CurrencyPickupMover::Instance(bool onExit) {
    if (instance || onExit || !EngineRunning()) return instance.Get();
    if (auto* found = FindObjectOfType<CurrencyPickupMover>()) return found;
    return &CreateObject("CurrencyPickupMover").AddComponent<CurrencyPickupMover>();
}

void CurrencyPickupMover::OnEnable() {
    if (instance && instance.Get() != this) {
        DestroyNow(Owner());
        return;
    }
    instance = this;
    KeepAcrossScenes(Owner());
}

void CurrencyPickupMover::OnDisable() {
    if (instance.Get() == this) instance = nullptr;
}

std::vector<CurrencyPickup*> CurrencyPickupMover::Pickups() const {
    std::vector<CurrencyPickup*> live;
    live.reserve(pickups.size());
    for (CurrencyPickup* p : pickups)
        if (p) live.push_back(p);
    return live;
}

void CurrencyPickupMover::Add(CurrencyPickup& pickup) {
    if (pickup.moverSlot >= 0) Remove(pickup);
    pickup.moverSlot = static_cast<int>(pickups.size());
    pickups.push_back(&pickup);
}

void CurrencyPickupMover::Remove(CurrencyPickup& pickup) {
    int slot = pickup.moverSlot;
    // The slot is trusted only if it still points at this pickup, so a repeated removal or an
    // index left from another mover cannot blank someone else's entry.
    if (slot < 0 || slot >= static_cast<int>(pickups.size()) || pickups[static_cast<size_t>(slot)] != &pickup)
        return;
    pickups[static_cast<size_t>(slot)] = nullptr;
    pickup.moverSlot = -1;
    ++holes;
}

void CurrencyPickupMover::OnUpdate() {
    // Ticks may hand pickups back (holes appear) or take new ones (appended past `ticking`).
    const size_t ticking = pickups.size();
    size_t write = 0;
    for (size_t read = 0; read < pickups.size(); ++read) {
        if (read < ticking)
            if (CurrencyPickup* p = pickups[read]) p->Tick();
        // Read again after Tick, which may have emptied this slot or made the vector reallocate.
        // If B in A, B, C is handed back during its tick, C moves to slot 1 and the list shrinks
        // to 2.
        CurrencyPickup* p = pickups[read];
        if (!p) continue;
        pickups[write] = p;
        p->moverSlot = static_cast<int>(write);
        ++write;
    }
    pickups.resize(write);
    // Entries emptied behind the write position during this pass stay as holes.
    holes = 0;
    for (CurrencyPickup* p : pickups)
        if (!p) ++holes;
}

} // namespace Orvane
