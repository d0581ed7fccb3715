#pragma once

#include "analytics/RecordingAnalyticsService.h"
#include "persistence/SaveHooks.h"
#include "persistence/SaveLoad.h"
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

    ShopWorld() : HudWorld(true) {
        Platform::AnalyticsService::Install(analytics);
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
        SaveHooks::tutorialStep = [this] { return tutorialStep; };
        ShopWindow::nextTutorialStep = [this] { ++tutorialAdvances; };
    }
    ~ShopWorld() override {
        Platform::AnalyticsService::Install(nullptr);
        SaveHooks::Clear();
        ShopWindow::nextTutorialStep = nullptr;
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e.first);
        return names;
    }
};

} // namespace Orvane::Testing
