#pragma once

#include "battle/Mob.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Platform {
class Transform;
}

namespace Orvane::Cannon {

// The per-enemy work item of the movement job: it walks enemy `index` along its direction and
// touches nothing but that index.
class MoveJob {
public:
    glm::vec3* Positions = nullptr;
    const glm::vec3* Directions = nullptr;
    const float* Speeds = nullptr;
    const uint8_t* Alive = nullptr;
    Platform::Transform* const* Transforms = nullptr;
    float DeltaTime = 0.f;

    void Execute(size_t index) const;
};

// Moves every wave enemy of a battle at once: one parallel job over their transforms each frame,
// finished before the frame goes on. The buffers hold one slot per enemy, in the wave manager's
// order, and are made once per battle.
class MobMover : public Platform::Component {
public:
    void ReceiveData(const std::vector<MobData>& mobData);
    void MobActivated(int32_t index);
    void MobDestroyed(int32_t index);
    // One step of the job; the frame runs it with its delta time.
    void Move(float deltaTime);

    bool DataReceived() const { return dataReceived; }
    const std::vector<glm::vec3>& Positions() const { return positions; }
    bool Alive(int32_t index) const { return alive.at(static_cast<size_t>(index)) != 0; }
    size_t Count() const { return transformList.size(); }

protected:
    void OnUpdate() override;

private:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> directions;
    std::vector<float> speeds;
    // Bytes rather than a bit vector: items on different threads write neighbouring slots.
    std::vector<uint8_t> alive;
    std::vector<Platform::Transform*> transformList;
    std::vector<Platform::Ref<Mob>> mobs;
    bool dataReceived = false;
};

} // namespace Orvane::Cannon
