#include "battle/GunPoint.h"

#include "core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane::Cannon {

using namespace Platform;

GunPoint* GunPoint::currentPoint = nullptr;

void GunPoint::SetCurrentPoint(GunPoint* point) {
    if (point == currentPoint) return;
    currentPoint = point;
    if (point) point->time = point->timeOut;
}

bool GunPoint::Checking() const {
    return std::any_of(colliders.begin(), colliders.end(), [](const Ref<Collider>& c) {
        return c && c->Owner().CompareTag("Player") && c->Owner().ActiveInHierarchy();
    });
}

void GunPoint::OnTriggerEnter(Collider& other) {
    if (other.IsTrigger()) return;
    colliders.emplace_back(other);
}

void GunPoint::OnTriggerLeave(Collider& other) {
    std::erase_if(colliders, [&](const Ref<Collider>& c) { return !c || c.Get() == &other; });
}

void GunPoint::OnFixedStep() {
    std::erase_if(colliders, [](const Ref<Collider>& c) { return !c; });
    if (!Checking()) {
        if (currentPoint == this) SetCurrentPoint(nullptr);
        return;
    }
    SetCurrentPoint(this);
}

void GunPoint::OnUpdate() {
    if (currentPoint != this) return;
    time -= Time::DeltaTime();
    if (time > 0.f) return;
    SetCurrentPoint(nullptr);
    Game::ChangeGameState(1);
}

void GunPoint::OnDisable() {
    colliders.clear();
    if (currentPoint == this) SetCurrentPoint(nullptr);
}

void from_json(const Json& j, GunPoint& point) {
    Read(j, "timeOut", point.timeOut);
}

} // namespace Orvane::Cannon
