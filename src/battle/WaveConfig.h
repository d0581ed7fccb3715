#pragma once

#include "core/Currency.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Cannon {

// Where the enemies of a wave stand when it is built.
class PatternBase {
public:
    virtual ~PatternBase() = default;
    // The place of enemy `index` of `count`, around `origin`, with `xRange` the left and right
    // offsets along X.
    virtual glm::vec3 GetPoint(int32_t index, int32_t count, const glm::vec3& origin,
                               glm::vec2 xRange) const = 0;
};

// All at the origin.
class PatternCenter : public PatternBase {
public:
    glm::vec3 GetPoint(int32_t index, int32_t count, const glm::vec3& origin,
                       glm::vec2 xRange) const override;
};

// Evenly spaced in a row from the left offset to the right one.
class PatternLine : public PatternBase {
public:
    glm::vec3 GetPoint(int32_t index, int32_t count, const glm::vec3& origin,
                       glm::vec2 xRange) const override;
};

// Scattered across the range and a little along Z.
class PatternRandom : public PatternBase {
public:
    glm::vec3 GetPoint(int32_t index, int32_t count, const glm::vec3& origin,
                       glm::vec2 xRange) const override;
};

// One wave of a battle.
class Wave {
public:
    // Seconds.
    float waveTime = 0.f;
    int32_t mobsCount = 10;
    std::shared_ptr<const PatternBase> pattern;
    // Template names; each enemy is a random one of these.
    std::vector<std::string> mobTemplates;
    // Derived: the first wave starts at 0, every later one when the one before ends.
    float startTime = 0.f;
    float endTime = 0.f;

    float WaveTime() const { return waveTime; }
    int32_t MobsCount() const { return mobsCount; }
    const PatternBase& Pattern() const { return *pattern; }
    const std::vector<std::string>& MobTemplates() const { return mobTemplates; }
    float StartTime() const { return startTime; }
    float EndTime() const { return endTime; }
};

// One battle: its waves in order, the reward and how it spreads over the waves.
class WaveConfig {
public:
    std::vector<Wave> waves;
    std::vector<CurrencyValue> waveScore;
    // Weight of a wave's reward at its start time over the last wave's start time.
    Platform::AnimationCurve scoreSpread = Platform::AnimationCurve::Linear(0.f, 1.f, 1.f, 1.f);

    const std::vector<Wave>& Waves() const { return waves; }
    const std::vector<CurrencyValue>& WaveScore() const { return waveScore; }
    // Lays the waves end to end from 0, as the authoring tool keeps them.
    void UpdateTimeline();
    // The reward of every enemy in creation order (wave by wave): each wave's share split evenly
    // among its enemies, rounded, with what rounding lost given to the very last enemy.
    std::vector<std::vector<CurrencyValue>> Rewards() const;
    int32_t AllMobsCount() const;
};

void from_json(const Platform::Json& j, Wave& wave);
void from_json(const Platform::Json& j, WaveConfig& config);

} // namespace Orvane::Cannon
