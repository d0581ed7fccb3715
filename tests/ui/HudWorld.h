#pragma once

#include "TestWorld.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "platform/render/Camera.h"
#include "platform/scene/Templates.h"
#include "platform/ui/EventSystem.h"
#include "player/Player.h"
#include "ui/GameUI.h"

#include <gtest/gtest.h>

namespace Orvane::Testing {

// The test world on a 1920×1080 screen with a camera and the HUD built from its template.
struct HudWorld : WorldTest {
    Platform::EventSystem events{engine};
    GameUI* ui = nullptr;
    Player* miner = nullptr;

    // With a miner, made before the HUD as in a level, so that the HUD binds to it.
    explicit HudWorld(bool withMiner = false) : WorldTest({.screenWidth = 1920, .screenHeight = 1080}) {
        MineCamera({0.f, 12.f, -9.f});
        if (withMiner) miner = &Miner();
        ui = &Make<GameUI>("HUD");
        Frames(1);
    }
    // A miner; one made after the HUD's first frame is not the one the HUD shows.
    Player& Miner() { return Make<Player>("Player"); }
    // The interface sound playing now ("click", "pop", "upgrade"), or "" when none is.
    std::string Playing() const {
        auto* container = ui->soundContainer.Get();
        auto* source = container ? container->source.Get() : nullptr;
        if (!source || !source->IsPlaying() || !source->clip) return "";
        for (const auto& sound : container->sounds)
            for (const auto& clip : sound.clips)
                if (clip == source->clip) return sound.id;
        return "?";
    }
    void Silence() { ui->soundContainer->StopSound(); }
};

} // namespace Orvane::Testing
