/*
 * Turns an event definition and the caller's own values into an ordered parameter list and passes
 * it to the sender. Build rejects keys the event lacks, then walks the event's keys, taking each
 * value from the caller first and from AnalyticsFacts otherwise. A key with neither throws before
 * anything is sent.
 */
#include "analytics/AnalyticsEvents.h"

#include "analytics/AnalyticsFacts.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <stdexcept>

namespace Orvane::Analytics {

using namespace Platform;

namespace {
// Empty means the key is not a common one; a common key whose reader is unset still yields 0, so
// Build does not throw for it.
std::optional<int32_t> Common(std::string_view key) {
    if (key == Keys::BC || key == Keys::Blocks) return AnalyticsFacts::Read(AnalyticsFacts::blocksDestroyed);
    if (key == Keys::LVL) return AnalyticsFacts::Read(AnalyticsFacts::level);
    if (key == Keys::Plvl) return AnalyticsFacts::Read(AnalyticsFacts::pickaxeLevel);
    if (key == Keys::Clvl) return AnalyticsFacts::Read(AnalyticsFacts::cannonLevel);
    if (key == Keys::Blvl) return AnalyticsFacts::Read(AnalyticsFacts::bagLevel);
    if (key == Keys::GC) return AnalyticsFacts::Read(AnalyticsFacts::emeralds);
    return std::nullopt;
}
} // namespace

Parameters AnalyticsEvents::Build(const EventDefinition& event,
                                  std::initializer_list<AnalyticsParameter> own) {
    auto keys = event.Keys();
    for (const auto& p : own)
        if (std::find(keys.begin(), keys.end(), p.key) == keys.end())
            throw std::invalid_argument(fmt::format("{} has no key {}", event.Name(), p.key));
    Parameters parameters;
    for (std::string_view key : keys) {
        // BattleEnd, for example, gets BR and LC here and its other four keys from Common.
        auto given = std::find_if(own.begin(), own.end(), [&](const auto& p) { return p.key == key; });
        if (given != own.end()) {
            parameters.push_back(*given);
        } else if (auto value = Common(key)) {
            parameters.push_back({std::string(key), *value});
        } else {
            throw std::invalid_argument(fmt::format("{} needs a value for {}", event.Name(), key));
        }
    }
    return parameters;
}

void AnalyticsEvents::Send(const EventDefinition& event, std::initializer_list<AnalyticsParameter> own) {
    AnalyticsSender::AnalyticsEvent(std::string(event.Name()), Build(event, own));
}

} // namespace Orvane::Analytics
