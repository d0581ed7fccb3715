/*
 * Walks the wave enemies from flat per-slot arrays. ReceiveData fills them once a battle is built,
 * activation and death calls flip a slot's alive byte, and Move runs the job over the slots each
 * frame. ReceiveData has to come before the first activation, as it clears the alive bytes.
 */
#include "battle/MobMover.h"

#include "platform/jobs/Jobs.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

namespace Orvane::Cannon {

using namespace Platform;

void MoveJob::Execute(size_t index) const {
    // Checked first, since the transform of an empty slot is null.
    if (!Alive[index]) return;
    Transform& t = *Transforms[index];
    glm::vec3 direction = Directions[index];
    // Starts from the transform's own position, so the clamp of Mob::OnStart holds; Positions is
    // only written here.
    glm::vec3 position = t.Position() + direction * DeltaTime * Speeds[index];
    t.SetPosition(position);
    // Turned once: the direction of a battle's enemies does not change, and each turn costs a
    // look rotation and a second invalidation.
    if (glm::dot(direction, direction) > 0.01f && glm::dot(t.Forward(), glm::normalize(direction)) < 0.9999f)
        t.SetForward(direction);
    Positions[index] = position;
}

void MobMover::ReceiveData(const std::vector<MobData>& mobData) {
    size_t n = mobData.size();
    positions.assign(n, glm::vec3(0.f));
    directions.assign(n, glm::vec3(0.f, 0.f, -1.f));
    speeds.assign(n, 0.f);
    alive.assign(n, 0);
    transformList.assign(n, nullptr);
    mobs.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        Mob* mob = mobData[i].GetMob();
        if (!mob) continue;
        positions[i] = mob->GetTransform().Position();
        // A copy: a later change of the enemy's speed does not reach the job.
        speeds[i] = mob->Speed();
        transformList[i] = &mob->GetTransform();
        mobs[i] = mob;
    }
    dataReceived = true;
}

void MobMover::MobActivated(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < alive.size()) alive[static_cast<size_t>(index)] = 1;
}

void MobMover::MobDestroyed(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < alive.size()) alive[static_cast<size_t>(index)] = 0;
}

void MobMover::Move(float deltaTime) {
    if (!dataReceived) return;
    // An enemy destroyed with its battle leaves its slot; it is no longer moved.
    for (size_t i = 0; i < mobs.size(); ++i)
        if (alive[i] && !mobs[i]) alive[i] = 0;
    // The job lives on the stack and points into the vectors, so Run must finish before it goes
    // and nothing may resize them meanwhile.
    MoveJob job;
    job.Positions = positions.data();
    job.Directions = directions.data();
    job.Speeds = speeds.data();
    job.Alive = alive.data();
    job.Transforms = transformList.data();
    job.DeltaTime = deltaTime;
    Jobs::Run(
        transformList.size(), [](void* context, size_t i) { static_cast<MoveJob*>(context)->Execute(i); },
        &job);
}

void MobMover::OnUpdate() {
    Move(Time::DeltaTime());
}

} // namespace Orvane::Cannon
