/*
 * Turns a battle's data into positions, a timeline and rewards. Loading checks each wave, picks
 * its placement pattern and lays the waves end to end; the wave manager then asks the pattern for
 * each enemy's place and takes Rewards in the same order in which it creates the enemies. Start
 * times must be set before Rewards, which samples the spread curve by them.
 */
#include "battle/WaveConfig.h"

#include "economy/CurrencyJson.h"
#include "platform/base/Random.h"

#include <cmath>
#include <fmt/format.h>

namespace Orvane::Cannon {

using namespace Platform;

glm::vec3 PatternCenter::GetPoint(int32_t, int32_t, const glm::vec3& origin, glm::vec2) const {
    return origin;
}

glm::vec3 PatternLine::GetPoint(int32_t index, int32_t count, const glm::vec3& origin,
                                glm::vec2 xRange) const {
    // One enemy has no spacing (count - 1 would be zero) and stands at the origin.
    if (count < 2) return origin;
    // Five enemies over -4 to 4 get a step of 2 and stand at offsets -4, -2, 0, 2 and 4.
    float step = (xRange.y - xRange.x) / static_cast<float>(count - 1);
    return origin + glm::vec3(xRange.x + step * static_cast<float>(index), 0.f, 0.f);
}

glm::vec3 PatternRandom::GetPoint(int32_t, int32_t, const glm::vec3& origin, glm::vec2 xRange) const {
    float x = origin.x + Random::Range(xRange.x, xRange.y);
    float z = origin.z + Random::Range(-1.5f, 1.5f);
    return {x, origin.y, z};
}

void WaveConfig::UpdateTimeline() {
    float start = 0.f;
    for (Wave& wave : waves) {
        // Wave times of 5, 10 and 8 give starts of 0, 5 and 15, and the last wave ends at 23.
        wave.startTime = start;
        wave.endTime = start + wave.waveTime;
        start = wave.endTime;
    }
}

int32_t WaveConfig::AllMobsCount() const {
    int32_t all = 0;
    for (const Wave& wave : waves)
        all += wave.mobsCount;
    return all;
}

std::vector<std::vector<CurrencyValue>> WaveConfig::Rewards() const {
    std::vector<std::vector<CurrencyValue>> rewards;
    if (waves.empty()) return rewards;
    float last = waves.back().startTime;
    // A battle whose last wave starts at 0 (a single wave) samples the curve at its start.
    auto weight = [&](const Wave& wave) {
        return scoreSpread.Evaluate(last > 0.f ? wave.startTime / last : 0.f);
    };
    float sum = 0.f;
    for (const Wave& wave : waves)
        sum += weight(wave);
    std::vector<int32_t> total(waveScore.size(), 0);
    for (size_t j = 0; j < waves.size(); ++j) {
        const Wave& wave = waves[j];
        float w = weight(wave);
        for (int32_t k = 0; k < wave.mobsCount; ++k) {
            bool veryLast = j + 1 == waves.size() && k + 1 == wave.mobsCount;
            std::vector<CurrencyValue> reward;
            for (size_t m = 0; m < waveScore.size(); ++m) {
                float share = sum > 0.f ? w / sum / static_cast<float>(wave.mobsCount) *
                                              static_cast<float>(waveScore[m].Count())
                                        : 0.f;
                // Halves go to the even neighbour (the default rounding mode).
                auto amount = static_cast<int32_t>(std::nearbyint(share));
                // The last enemy's own rounded amount is in the total before the shortfall is
                // measured. A reward of 5 for a single wave of two gives shares of 2.5, rounded to
                // 2 and 2, and the last enemy ends up with 3. If the weights add up to zero, it
                // gets the whole reward.
                total[m] += amount;
                if (veryLast && waveScore[m].Count() - total[m] > 0)
                    amount += waveScore[m].Count() - total[m];
                reward.emplace_back(waveScore[m].Currency(), amount);
            }
            rewards.push_back(std::move(reward));
        }
    }
    return rewards;
}

void from_json(const Json& j, Wave& wave) {
    Read(j, "waveTime", wave.waveTime);
    Read(j, "mobsCount", wave.mobsCount);
    Read(j, "mobTemplates", wave.mobTemplates);
    // An unknown name throws below, so a loaded wave has a pattern for Pattern() to dereference.
    std::string pattern = "Center";
    Read(j, "pattern", pattern);
    if (pattern == "Center")
        wave.pattern = std::make_shared<PatternCenter>();
    else if (pattern == "Line")
        wave.pattern = std::make_shared<PatternLine>();
    else if (pattern == "Random")
        wave.pattern = std::make_shared<PatternRandom>();
    else
        throw DataError(fmt::format("pattern: \"{}\" is no placement (Center, Line, Random)", pattern));
    if (wave.mobsCount < 1) throw DataError("mobsCount: a wave needs at least one enemy");
    if (wave.mobTemplates.empty()) throw DataError("mobTemplates: a wave needs at least one enemy template");
}

void from_json(const Json& j, WaveConfig& config) {
    Read(j, "waves", config.waves);
    Read(j, "waveScore", config.waveScore);
    Read(j, "scoreSpread", config.scoreSpread);
    if (config.waves.empty()) throw DataError("waves: a battle needs at least one wave");
    // Runs after the waves are read, as start and end times are derived and not loaded.
    config.UpdateTimeline();
}

} // namespace Orvane::Cannon
