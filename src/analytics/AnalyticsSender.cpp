/*
 * Passes events straight to the service and keeps one sender whose repeating sequence flushes what
 * the service has buffered. OnCreate settles which object is the sender, and the later callbacks
 * compare against it, so a duplicate neither starts a loop nor sends.
 */
#include "analytics/AnalyticsSender.h"

#include "platform/engine/World.h"
#include "platform/time/Sequence.h"

namespace Orvane::Analytics {

using namespace Platform;

Ref<AnalyticsSender> AnalyticsSender::instance;

namespace {
Sequence SendEvery(AnalyticsSender& sender, float seconds) {
    for (;;) {
        co_await Wait::RealSeconds{seconds};
        sender.SendAnalyticsBuffer();
    }
}
} // namespace

void AnalyticsSender::AnalyticsEvent(const std::string& eventName, const Parameters& parameters) {
    AnalyticsService::Current().ReportEvent(eventName, parameters);
}

void AnalyticsSender::SendAnalyticsBuffer() {
    AnalyticsService::Current().SendBuffered();
}

void AnalyticsSender::OnCreate() {
    if (instance && instance.Get() != this) {
        DestroyNow(Owner());
        return;
    }
    instance = this;
    KeepAcrossScenes(Owner());
}

void AnalyticsSender::OnEnable() {
    if (instance.Get() == this) StartSequence(SendEvery(*this, SendInterval));
}

void AnalyticsSender::OnDisable() {
    // The loop in SendEvery has no exit, so this is what ends it; enabling again begins with a
    // full wait.
    StopAllSequences();
}

void AnalyticsSender::OnFocusChanged(bool focused) {
    if (!focused && instance.Get() == this) SendAnalyticsBuffer();
}

void AnalyticsSender::OnQuit() {
    if (instance.Get() == this) SendAnalyticsBuffer();
}

} // namespace Orvane::Analytics
