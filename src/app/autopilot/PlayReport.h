#pragma once

#include "core/Currency.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orvane::Autoplay {

// What an autopilot run did, one record per level played: when each milestone came, what was
// mined, carried, earned and spent, where the time went and where the bot got stuck. Times are
// game time since the level began; the same run writes the same bytes.
class PlayReport {
public:
    enum class Activity { Walking = 0, Mining = 1, Waiting = 2, Idle = 3, Battle = 4 };
    static constexpr int ActivityCount = 5;
    static constexpr int Kinds = 4;

    struct Milestone {
        std::string name;
        double seconds = 0.0;
    };
    struct Stuck {
        glm::ivec2 cell{0};
        std::string what;
        double seconds = 0.0;
    };
    // The stored inventory and the bag at one moment, for the plot.
    struct Sample {
        double seconds = 0.0;
        std::array<int32_t, Kinds> inventory{};
        int32_t bag = 0;
    };
    struct Level {
        int buildIndex = 0;
        double seconds = 0.0;
        std::vector<Milestone> milestones;
        int blocksMined = 0;
        int dumpTrips = 0;
        std::array<int64_t, Kinds> earned{};
        std::array<int64_t, Kinds> spent{};
        std::array<double, ActivityCount> activity{};
        // The longest stretch with nothing to do, in seconds.
        double longestIdle = 0.0;
        int battlesWon = 0;
        int battlesLost = 0;
        std::vector<Stuck> stuck;
        std::vector<Sample> samples;
        bool finished = false;
    };

    std::vector<Level> levels;
    std::string stopReason;
    bool succeeded = false;

    Level& Current() { return levels.back(); }
    void BeginLevel(int buildIndex);
    // Once per milestone name and level.
    void Mark(const std::string& name, double seconds);
    bool Marked(const std::string& name) const;

    nlohmann::ordered_json ToJson() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const std::string& path) const;

    static const char* ActivityName(Activity activity);
    static const char* KindName(int kind);
};

} // namespace Orvane::Autoplay
