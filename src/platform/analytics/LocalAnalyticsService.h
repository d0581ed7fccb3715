#pragma once

#include "platform/analytics/AnalyticsService.h"

#include <string>
#include <vector>

namespace Orvane::Platform {

// Keeps the events on the device: each send appends the buffered events to
// `<data dir>/analytics.jsonl`, one JSON object a line:
//   {"time":"2026-05-01T12:00:00.250Z","event":"BattleEnd","parameters":{"BR":true,"LC":0,...}}
// A send that cannot write logs an error line and keeps every event for the next one.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SendBuffered() override;

    size_t Buffered() const { return lines.size(); }
    static std::string FilePath();

private:
    std::vector<std::string> lines;
    // The last send could not write the file.
    bool failing = false;
};

} // namespace Orvane::Platform
