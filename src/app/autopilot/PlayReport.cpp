/*
 * Turns the per-level records of an autopilot run into a JSON report. BeginLevel opens a record,
 * and marks and the numbers a caller fills in through Current() go to the newest one. ToJson then
 * walks the levels in order, converting seconds to rounded minutes, and Write puts its text in a
 * file. Keys keep the order they are inserted in, so reordering the assignments changes the
 * output.
 */
#include "app/autopilot/PlayReport.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <stdexcept>

namespace Orvane::Autoplay {

namespace {
// Minutes to two places: short enough to read, and the same text on every run.
double Minutes(double seconds) {
    // 100 seconds is 1.666... minutes, scaled to 166.67, rounded to 167 and given as 1.67.
    return std::round(seconds / 60.0 * 100.0) / 100.0;
}
} // namespace

const char* PlayReport::ActivityName(Activity activity) {
    switch (activity) {
    case Activity::Walking:
        return "walking";
    case Activity::Mining:
        return "mining";
    case Activity::Waiting:
        return "waiting";
    case Activity::Idle:
        return "idle";
    case Activity::Battle:
        return "battle";
    }
    // Reached only by a value outside the enumerators, as a cast from an integer could give.
    return "idle";
}

const char* PlayReport::KindName(int kind) {
    // The order is the index order of the earned, spent and inventory arrays, so the two must
    // change together.
    static const char* names[Kinds] = {"coins", "emeralds", "core", "stone"};
    return kind >= 0 && kind < Kinds ? names[kind] : "none";
}

// Appending may move the stored levels, so a reference taken from Current() earlier must not be
// used after this.
void PlayReport::BeginLevel(int buildIndex) {
    levels.push_back({});
    levels.back().buildIndex = buildIndex;
}

void PlayReport::Mark(const std::string& name, double seconds) {
    // The first time recorded for a name stands, and a mark before any level is dropped.
    if (levels.empty() || Marked(name)) return;
    levels.back().milestones.push_back({name, seconds});
}

bool PlayReport::Marked(const std::string& name) const {
    if (levels.empty()) return false;
    const auto& m = levels.back().milestones;
    return std::any_of(m.begin(), m.end(), [&](const Milestone& x) { return x.name == name; });
}

nlohmann::ordered_json PlayReport::ToJson() const {
    nlohmann::ordered_json root;
    root["succeeded"] = succeeded;
    root["stopped"] = stopReason;
    root["levels"] = nlohmann::ordered_json::array();
    for (const Level& level : levels) {
        nlohmann::ordered_json l;
        l["level"] = level.buildIndex;
        l["minutes"] = Minutes(level.seconds);
        l["finished"] = level.finished;
        // Made an array explicitly, so a level without milestones writes [] and not null.
        nlohmann::ordered_json milestones = nlohmann::ordered_json::array();
        for (const Milestone& m : level.milestones)
            milestones.push_back({{"name", m.name}, {"minute", Minutes(m.seconds)}});
        l["milestones"] = milestones;
        l["blocksMined"] = level.blocksMined;
        l["dumpTrips"] = level.dumpTrips;
        l["battlesWon"] = level.battlesWon;
        l["battlesLost"] = level.battlesLost;
        nlohmann::ordered_json earned, spent;
        for (int k = 0; k < Kinds; ++k) {
            earned[KindName(k)] = level.earned[static_cast<size_t>(k)];
            spent[KindName(k)] = level.spent[static_cast<size_t>(k)];
        }
        l["earned"] = earned;
        l["spent"] = spent;
        nlohmann::ordered_json time;
        // The cast relies on the activities being numbered from 0 without gaps up to
        // ActivityCount.
        for (int a = 0; a < ActivityCount; ++a)
            time[ActivityName(static_cast<Activity>(a))] = Minutes(level.activity[static_cast<size_t>(a)]);
        l["minutesBy"] = time;
        l["longestIdleMinutes"] = Minutes(level.longestIdle);
        nlohmann::ordered_json stuck = nlohmann::ordered_json::array();
        for (const Stuck& s : level.stuck)
            stuck.push_back(
                {{"cell", {s.cell.x, s.cell.y}}, {"what", s.what}, {"minute", Minutes(s.seconds)}});
        l["stuck"] = stuck;
        nlohmann::ordered_json samples = nlohmann::ordered_json::array();
        for (const Sample& s : level.samples)
            samples.push_back({Minutes(s.seconds), s.inventory[0], s.inventory[1], s.inventory[3], s.bag});
        // Each row is a bare array in the order of the columns; inventory index 2, the core, is
        // left out of both.
        l["samples"] = {{"columns", {"minute", "coins", "emeralds", "stone", "bag"}}, {"rows", samples}};
        root["levels"].push_back(l);
    }
    return root;
}

void PlayReport::Write(const std::string& path) const {
    // Binary mode keeps line ends untranslated, so the bytes match across platforms; an existing
    // report is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error(fmt::format("cannot write the autoplay report {}", path));
    file << ToJson().dump(1) << '\n';
    // Output is buffered, so a full disk may only show at the flush; the destructor would swallow
    // that error.
    if (!file.flush()) throw std::runtime_error(fmt::format("cannot write the autoplay report {}", path));
}

} // namespace Orvane::Autoplay
