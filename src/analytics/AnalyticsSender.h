#pragma once

#include "platform/analytics/AnalyticsService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace Orvane::Analytics {

using Parameters = Platform::AnalyticsParameters;

// The one gateway to the analytics service. Events go out at once through the static call; the
// sender object, kept across scenes once made, asks the service every 5 seconds to send what it
// has buffered.
class AnalyticsSender : public Platform::Component {
public:
    // Seconds of real time between two sends, and before the first.
    static constexpr float SendInterval = 5.f;

    static void AnalyticsEvent(const std::string& eventName, const Parameters& parameters);
    void SendAnalyticsBuffer();

protected:
    // A second sender (a scene that places one is loaded again) leaves; the first survives scene loads.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // What is still buffered goes out before the app may be stopped in the background, or quits.
    void OnFocusChanged(bool focused) override;
    void OnQuit() override;

private:
    static Platform::Ref<AnalyticsSender> instance;
};

} // namespace Orvane::Analytics
