/*
 * Spins its object about Z, scaling rotSpeed by frame time so the rate doesn't depend on frame
 * rate.
 */
#include "ui/Shine.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Orvane {

void from_json(const Platform::Json& j, Shine& shine) {
    Platform::Read(j, "rotSpeed", shine.rotSpeed);
}

void Shine::OnUpdate() {
    GetTransform().Rotate({0.f, 0.f, rotSpeed * Platform::Time::DeltaTime()});
}

} // namespace Orvane
