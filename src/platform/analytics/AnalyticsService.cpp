/*
 * Keeps the analytics service in one shared slot that installing overwrites and a lookup fills
 * when empty.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/base/ClassState.h"

namespace Orvane::Platform {

namespace {
std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}
ClassState installedReset{[] { Installed() = nullptr; }};
} // namespace

AnalyticsService& AnalyticsService::Current() {
    auto& service = Installed();
    // Stored rather than returned afresh, so events buffered by one call are there for the next.
    if (!service) service = std::make_shared<LocalAnalyticsService>();
    // The reference owns nothing: replacing the service may destroy it.
    return *service;
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}

} // namespace Orvane::Platform
