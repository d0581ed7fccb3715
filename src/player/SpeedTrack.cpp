#include "player/SpeedTrack.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"

#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

void SpeedTrack::OnCreate() {
    if (!animator) animator = GetComponent<Animator>();
}

Player* SpeedTrack::MinerOf(Collider& other) {
    if (other.IsTrigger() || other.Owner().Tag() != "Player") return nullptr;
    return other.GetComponent<Player>();
}

void SpeedTrack::OnTriggerEnter(Collider& other) {
    Player* miner = MinerOf(other);
    // Counted once per miner, so a second collider of the same miner cannot add a second track.
    if (!miner || player.Get() == miner) return;
    player = miner;
    ++miner->SpeedTracks;
}

void SpeedTrack::OnTriggerLeave(Collider& other) {
    Player* miner = MinerOf(other);
    if (!miner || player.Get() != miner) return;
    --miner->SpeedTracks;
    player = nullptr;
}

void SpeedTrack::OnDisable() {
    // A track switched off under the miner hears no leave; without this the miner would keep
    // the speed-up for good.
    if (Player* miner = player.Get()) --miner->SpeedTracks;
    player = nullptr;
    direction = 0.f;
}

void SpeedTrack::OnUpdate() {
    Player* miner = player.Get();
    if (!miner || miner->SpeedKoeff() < 0.1f)
        direction = 0.f;
    else
        direction = glm::dot(miner->MoveDir(), GetTransform().Forward()) > 0.f ? 1.f : -1.f;
    if (Animator* a = animator.Get()) a->SetFloat("Direction", direction);
}

void from_json(const Json& j, SpeedTrack& track) {
    Read(j, "animator", track.animator);
}

} // namespace Orvane
