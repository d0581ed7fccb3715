/*
 * Throws particles out from an object and moves them until their lifetimes end. Emit adds them,
 * whether called directly, by the burst in OnEnable or by the steady emission in OnUpdate, which
 * then ages, moves and removes them. Play and Emit switch updating on and OnUpdate switches it off
 * once the system is stopped and empty, so new code that adds particles must switch it on too.
 * Enabled systems share one list, in which each knows its own index.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/base/Motion.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

namespace {
constexpr float Gravity = 9.81f;
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
} // namespace

// Dropping 8 bits leaves 24, which a float holds exactly, so the result runs from 0 to
// 16777215/16777216 and never reaches 1. The seed must not be 0, since the three steps would keep
// it there.
float ParticleSystem::Random01() {
    // xorshift32: cheap, and good enough for where a chip flies.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    count = Motion::Particles(count);
    const Transform& t = GetTransform();
    glm::vec3 origin = t.Position(), up = t.Up();
    // Room for all at the first burst, rather than growing burst by burst.
    if (count > 0 && particles.capacity() < static_cast<size_t>(std::max(maxParticles, 0)))
        particles.reserve(static_cast<size_t>(maxParticles));
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        glm::vec3 jitter;
        // Points of the cube outside the unit ball are drawn again, so that directions do not
        // crowd towards the cube's corners.
        do {
            jitter = glm::vec3(Random01(), Random01(), Random01()) * 2.f - 1.f;
        } while (glm::dot(jitter, jitter) > 1.f);
        glm::vec3 direction = up + jitter * (spread * 1.5f);
        // At spread 1 a jitter straight down gives up − 1.5 up = −0.5 up, mirrored here to +0.5
        // up. The mirroring counts on a unit up.
        if (glm::dot(direction, up) < 0.f) direction -= 2.f * glm::dot(direction, up) * up;
        // A jitter that cancels up would leave normalize dividing by zero.
        if (glm::dot(direction, direction) < 1e-6f) direction = up;
        Particle p;
        p.position = origin + jitter * shapeRadius;
        p.velocity = glm::normalize(direction) * startSpeed * (0.6f + 0.4f * Random01());
        p.color = startColor;
        p.size = startSize * (0.7f + 0.3f * Random01());
        p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * Random01()));
        particles.push_back(p);
    }
    if (!particles.empty()) SetUpdating(true);
}

void ParticleSystem::Play() {
    playing = true;
    SetUpdating(true);
}
void ParticleSystem::Stop() {
    playing = false;
    emissionDebt = 0.f;
}
void ParticleSystem::Clear() {
    particles.clear();
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return Systems();
}

void ParticleSystem::OnEnable() {
    slot = Systems().size();
    Systems().push_back(this);
    if (playOnEnable) Play();
    if (burstOnEnable > 0) Emit(burstOnEnable);
}

void ParticleSystem::OnReuse() {
    // A trail or burst of its last life is not carried into the next.
    particles.clear();
    emissionDebt = 0.f;
}

void ParticleSystem::OnDisable() {
    // Swapped out by its place: a mine's thousands of emitters leave together at a scene's end.
    auto& systems = Systems();
    if (slot < systems.size() && systems[slot] == this) {
        systems[slot] = systems.back();
        // The system moved into the gap needs its new index, or its own removal would fail the
        // check above.
        systems[slot]->slot = slot;
        systems.pop_back();
    }
    Stop();
    Clear();
}

void ParticleSystem::OnUpdate() {
    float dt = Time::DeltaTime();
    if (playing && emissionRate > 0.f) {
        emissionDebt += emissionRate * dt;
        // Only whole particles are emitted and the fraction waits: at 20 a second and 0.016 s a
        // frame the debt reaches 1.28 on the fourth frame, emits one and keeps 0.28. Particles
        // refused by maxParticles are not made up later.
        int due = static_cast<int>(emissionDebt);
        emissionDebt -= static_cast<float>(due);
        Emit(due);
    }
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= Gravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Stopped with nothing in the air: the mine's idle chip emitters cost nothing per frame.
    if (!playing && particles.empty()) SetUpdating(false);
}

void from_json(const Json& j, ParticleSystem& ps) {
    Read(j, "startColor", ps.startColor);
    Read(j, "startSize", ps.startSize);
    Read(j, "startSpeed", ps.startSpeed);
    Read(j, "startLifetime", ps.startLifetime);
    Read(j, "gravityModifier", ps.gravityModifier);
    Read(j, "shapeRadius", ps.shapeRadius);
    Read(j, "spread", ps.spread);
    Read(j, "emissionRate", ps.emissionRate);
    Read(j, "playOnEnable", ps.playOnEnable);
    Read(j, "burstOnEnable", ps.burstOnEnable);
    Read(j, "maxParticles", ps.maxParticles);
    Read(j, "mesh", ps.mesh);
}

} // namespace Orvane::Platform
