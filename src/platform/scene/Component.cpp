/*
 * Forwards a component's requests to its owner and the owner's engine. Except for SetUpdating,
 * these methods need the owner to be set.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"

namespace Orvane::Platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::Name() const {
    return owner->Name();
}

void Component::SetEnabled(bool value) {
    owner->GetEngine().SetComponentEnabled(*this, value);
}

void Component::SetUpdating(bool value) {
    const auto bit = static_cast<uint8_t>(1u << UpdateHook);
    // A set bit means the hook sleeps, the reverse of value, so this returns when nothing would
    // change.
    if (value == !(sleepingHooks & bit)) return;
    sleepingHooks = static_cast<uint8_t>(value ? sleepingHooks & ~bit : sleepingHooks | bit);
    // Without an owner only the bit is recorded; with one, the engine is told at once.
    if (owner) owner->GetEngine().RefreshHooks(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return owner->GetEngine().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    owner->GetEngine().Sequences().Stop(handle);
}

void Component::StopAllSequences() {
    owner->GetEngine().Sequences().StopAll(*this);
}

} // namespace Orvane::Platform
