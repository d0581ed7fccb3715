/*
 * Runs the countdown that starts a battle: the physics step claims the shared current point while
 * a "Player" collider is in the volume, and the frame update counts it down and switches the game
 * to state 1.
 */
#include "battle/GunPoint.h"

#include "core/Game.h"
#include "platform/base/ClassState.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "world/SpaceChecker.h"

namespace Orvane::Cannon {

using namespace Platform;

GunPoint* GunPoint::currentPoint = nullptr;
static Platform::ClassState currentPointReset{[] { GunPoint::SetCurrentPoint(nullptr); }};

void GunPoint::SetCurrentPoint(GunPoint* point) {
    if (point == currentPoint) return;
    currentPoint = point;
    // The refill happens only when the point changes, so the repeated claims of each physics step
    // leave a running countdown alone.
    if (point) point->time = point->timeOut;
}

void GunPoint::OnFixedStep() {
    SpaceChecker* checker = spaceChecker.Get();
    if (!checker || !checker->Checking()) {
        if (currentPoint == this) SetCurrentPoint(nullptr);
        return;
    }
    for (Collider* c : checker->Colliders())
        if (c && c->Owner().CompareTag("Player")) {
            SetCurrentPoint(this);
            return;
        }
}

void GunPoint::OnUpdate() {
    if (currentPoint != this) return;
    time -= Time::DeltaTime();
    if (time > 0.f) return;
    // Released before the state change, so the next frame cannot fire again.
    SetCurrentPoint(nullptr);
    Game::ChangeGameState(1);
}

void GunPoint::OnDisable() {
    if (currentPoint == this) SetCurrentPoint(nullptr);
}

void from_json(const Json& j, GunPoint& point) {
    Read(j, "timeOut", point.timeOut);
}

} // namespace Orvane::Cannon
