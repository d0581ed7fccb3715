/*
 * Stands in for a real analytics service in tests: reported events pile up in call order, and a
 * send is only counted, leaving the events in place.
 */
#pragma once

#include "platform/analytics/AnalyticsService.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvane {

class RecordingAnalyticsService : public Platform::AnalyticsService {
public:
    std::vector<std::pair<std::string, Platform::AnalyticsParameters>> events;
    int sends = 0;

    void ReportEvent(std::string_view name, const Platform::AnalyticsParameters& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
    void SendBuffered() override { ++sends; }
};

} // namespace Orvane
