#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Small chips, dust and sparks: particles thrown out from the object's position into the
// half-space above it (its up axis), falling by gravity, shrinking away over their lifetime.
// They move in world space, so a moving emitter leaves its particles behind.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        Color color;
        float size = 0.f;
        float age = 0.f;
        float lifetime = 1.f;
    };

    Color startColor = Color::White();
    float startSize = 0.12f;
    float startSpeed = 2.5f;
    float startLifetime = 0.6f;
    float gravityModifier = 1.f;
    // Particles start inside a sphere of this radius around the object.
    float shapeRadius = 0.1f;
    // 0 throws straight up, 1 anywhere across the upper half-space.
    float spread = 0.6f;
    // Particles a second while playing.
    float emissionRate = 0.f;
    bool playOnEnable = false;
    // Particles thrown out at once each time it is switched on (a burst that is used again).
    int burstOnEnable = 0;
    int maxParticles = 256;
    std::string mesh = "Cube";

    void Emit(int count);
    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    static const std::vector<ParticleSystem*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnReuse() override;
    void OnUpdate() override;

private:
    // Place in the list of enabled systems.
    size_t slot = 0;
    float Random01();

    std::vector<Particle> particles;
    bool playing = false;
    float emissionDebt = 0.f;
    // Its own generator: effects must not shift the game's shared random sequence.
    uint32_t seed = 0x9E3779B9u;
};

void from_json(const Json& j, ParticleSystem& particles);

} // namespace Orvane::Platform
