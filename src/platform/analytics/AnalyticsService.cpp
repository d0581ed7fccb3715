/*
 * Holds the one service in use for the whole process and creates the local one only when Current()
 * finds none, so after a null install the next call makes a fresh one.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/analytics/LocalAnalyticsService.h"

namespace Orvane::Platform {

namespace {
std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}
} // namespace

AnalyticsService& AnalyticsService::Current() {
    auto& service = Installed();
    if (!service) service = std::make_shared<LocalAnalyticsService>();
    return *service;
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}

} // namespace Orvane::Platform
