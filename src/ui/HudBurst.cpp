/*
 * Throws a burst of flakes from a screen point, then moves, spins and fades them until their time
 * is up. Play sets up one flight per flake, matched by index, and switches updating on; OnUpdate
 * switches it off again. A new Play during a burst restarts all the flakes.
 */
#include "ui/HudBurst.h"

#include "platform/base/Math.h"
#include "platform/base/Motion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Orvane {

using namespace Platform;

// A xorshift step. Dropping the low 8 bits and dividing by 2^24 gives a value from 0 up to, but
// not including, 1. The seed must not be 0, or it would stay 0.
float HudBurst::Random01() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

void HudBurst::Play(glm::vec2 screenPoint) {
    flights.resize(flakes.size());
    thrown = Motion::Particles(static_cast<int>(flakes.size()));
    age = 0.f;
    for (size_t i = 0; i < flakes.size(); ++i) {
        Image* flake = flakes[i].Get();
        if (!flake) continue;
        // Each flying flake gets its own slice of the circle: of 12 thrown, flake 3 leaves between
        // 90 and 120 degrees before the lean.
        const bool flies = static_cast<int>(i) < thrown;
        flake->Owner().SetActive(flies);
        if (!flies) continue;
        // Round the circle with a lean upwards, so that most rise before they fall.
        const float angle =
            (static_cast<float>(i) + Random01()) / static_cast<float>(thrown) * 2.f * Mathf::Pi;
        const float speed = Speed * (0.55f + 0.45f * Random01());
        flights[i].velocity = {std::cos(angle) * speed, std::sin(angle) * speed + Speed * 0.35f};
        flights[i].spin = (Random01() - 0.5f) * 720.f;
        Transform& t = flake->GetTransform();
        const glm::vec3 p = t.Position();
        t.SetPosition({screenPoint, p.z});
        flake->color.a = 1.f;
    }
    SetUpdating(true);
}

void HudBurst::OnUpdate() {
    // The update that reached Time has already hidden the flakes.
    if (age >= Time) {
        SetUpdating(false);
        return;
    }
    const float dt = Platform::Time::DeltaTime();
    age += dt;
    // The canvas's scale turns its units into the screen's pixels.
    const float scale = GetTransform().LossyScale().x;
    const float t = Mathf::Clamp01(age / Time);
    for (size_t i = 0; i < flakes.size() && i < flights.size(); ++i) {
        Image* flake = flakes[i].Get();
        if (!flake || !flake->Owner().ActiveSelf()) continue;
        Flight& f = flights[i];
        f.velocity.y -= Gravity * dt;
        Transform& tr = flake->GetTransform();
        const glm::vec3 p = tr.Position();
        tr.SetPosition({p.x + f.velocity.x * dt * scale, p.y + f.velocity.y * dt * scale, p.z});
        tr.SetEulerAngles({0.f, 0.f, tr.EulerAngles().z + f.spin * dt});
        flake->color.a = 1.f - t * t;
        if (age >= Time) flake->Owner().SetActive(false);
    }
}

} // namespace Orvane
