#pragma once

#include "analytics/RecordingAnalyticsService.h"
#include "persistence/SaveHooks.h"
#include "shop/ShopWindow.h"
#include "ui/HudWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::Testing {

// The HUD with its shop windows over a miner, analytics recorded, the tutorial at a step of the
// test's choosing and the cannon's saved state fresh.
struct ShopWorld : HudWorld {
    std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
    int32_t tutorialStep = 100;
    int tutorialAdvances = 0;

    // The world puts the analytics service and the hooks back when it goes.
    ShopWorld() : HudWorld(true) {
        Platform::AnalyticsService::Install(analytics);
        SaveHooks::tutorialStep = [this] { return tutorialStep; };
        TutorialSteps::complete = [this](int32_t) {
            ++tutorialAdvances;
            return true;
        };
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e.first);
        return names;
    }
};

} // namespace Orvane::Testing
