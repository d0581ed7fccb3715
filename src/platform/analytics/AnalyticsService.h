#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvane::Platform {

// A parameter value of an event: an integer, or a flag.
using AnalyticsValue = std::variant<int32_t, bool>;
struct AnalyticsParameter {
    std::string key;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};
// Parameters in the order they were added; the order is kept all the way to the service.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The analytics reporting service: events are reported one by one and buffered by the service,
// which sends what it holds when asked. Main thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void SendBuffered() = 0;

    // The service in use: the one installed, else the one that keeps events on this device.
    static AnalyticsService& Current();
    // Null goes back to the default service.
    static void Install(std::shared_ptr<AnalyticsService> service);
};

} // namespace Orvane::Platform
