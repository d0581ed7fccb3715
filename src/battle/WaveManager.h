#pragma once

#include "battle/Mob.h"
#include "battle/WaveConfig.h"
#include "core/Game.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Orvane {
class CurrencyPickup;
}

namespace Orvane::Cannon {

class MobMover;

// Runs the battles of a scene: on entering the battle state it builds every enemy of the current
// configuration ahead of time, ten a frame, shares the reward among them and releases the waves
// on its clock. The last enemy of the last wave gone wins the battle at once; an enemy over the
// defence line loses it. A won battle waits on the field, its drops lying there, until the
// player goes back (ReturnToMine) or the last wave's time and a grace are over; a lost one goes
// back at once. Either way the miner comes back a few steps from the cannon, and what the
// enemies dropped stays only after a win.
class WaveManager : public Platform::Component {
public:
    static constexpr float InitialTime = -3.f;
    static constexpr int SpawnChunkCount = 10;
    // Seconds after the last wave's end before a cleared field counts as won.
    static constexpr float WinGrace = 4.f;

    enum class Outcome { None, Won, Lost };

    // The battles of this scene, in order; the last one repeats.
    std::vector<std::shared_ptr<const WaveConfig>> waveConfigs;
    Platform::Ref<Platform::SceneObject> redWall;
    Platform::Ref<Platform::SceneObject> spawnOrigin;
    Platform::Ref<Platform::SceneObject> zPoint;
    // Where the miner is put back after a battle; the cannon's first child when not set.
    Platform::Ref<Platform::SceneObject> seat;
    // Left and right offsets from the spawn origin's X.
    glm::vec2 xRange{-5.f, 5.f};
    Platform::Ref<MobMover> mobMover;
    int32_t configIndex = 0;

    // The back wall's Z and the field's absolute X range, read by the enemies.
    static float WallZPos;
    static glm::vec2 XRange;

    const std::vector<std::shared_ptr<const WaveConfig>>& WaveConfigs() const { return waveConfigs; }
    const std::vector<MobData>& MobDatas() const { return mobDatas; }
    bool Started() const { return started; }
    float Clock() const { return time; }
    int32_t WaveIndex() const { return waveIndex; }
    int32_t LoseCounter() const { return loseCounter; }
    const std::vector<Platform::Ref<CurrencyPickup>>& CurrencyPickups() const { return currencyPickups; }
    int32_t WaveCount() const;
    // Seconds until the next wave walks; 0 or less once the last one has.
    float NextWaveIn() const;
    // Enemies still to beat: those walking, those of waves still to come and their offspring.
    int32_t EnemiesLeft() const;
    // What the enemies dropped in this battle (by currency), or in the last one once it is over.
    const std::array<int32_t, 4>& Haul() const { return haul; }
    // How the running or last battle ended; None while one runs undecided.
    Outcome LastOutcome() const { return outcome; }
    // Counts the battles decided in this scene, so that a panel knows a new result from an old one.
    int32_t Decided() const { return decided; }
    // The player leaves a won battle's field now; nothing while none waits.
    void ReturnToMine();

    void StartWaves();
    void StopWaves();
    void EnableMobs(int32_t wave);
    int32_t ActiveMobs() const;
    int32_t AllMobsCount() const;
    void Flush();
    void SendMobData();
    void Won();
    void Lost();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(Game& game, int index, Game::GameState& state);
    void OnPickupSpawned(CurrencyPickup& pickup);
    void TakeLateDrops();
    void SendAnalytics(bool won);
    glm::vec3 SeatPosition() const;
    Platform::Sequence PopulateMobs();
    Platform::Sequence MovePlayerOut(glm::vec3 startPos, glm::vec3 newPos, bool won);

    std::shared_ptr<const WaveConfig> currentConfig;
    std::vector<MobData> mobDatas;
    int32_t waveIndex = 0;
    bool started = false;
    float time = InitialTime;
    std::vector<Platform::Ref<CurrencyPickup>> currencyPickups;
    int32_t loseCounter = 0;
    // Set by the first enemy over the line; a second one in the same frame loses nothing more.
    bool ending = false;
    Platform::SequenceHandle population;
    std::array<int32_t, 4> haul{};
    Outcome outcome = Outcome::None;
    int32_t decided = 0;
    void CountHaul();
};

void from_json(const Platform::Json& j, WaveManager& manager);

} // namespace Orvane::Cannon
