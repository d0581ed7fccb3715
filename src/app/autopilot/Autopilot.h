#pragma once

#include "app/autopilot/PathFinder.h"
#include "app/autopilot/PlayReport.h"
#include "core/Currency.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Orvane {
class BattleHud;
class Block;
class Player;
class ShopWindow;
} // namespace Orvane
namespace Orvane::Platform {
class SceneObject;
class Selectable;
} // namespace Orvane::Platform

namespace Orvane::Autoplay {

// A player for the whole game, for balance runs and the end-to-end test. It sees what a player
// sees — the open part of the mine within a screen's reach of where the miner has been, the
// HUD's figures, pickups and markers in view, the offers and cards it opens, the arrow of the
// tutorial — and acts as a player does: the stick, taps on the buttons on screen, a finger held
// on the battlefield. It never writes into the game. It plans like a first-time player: dig the
// nearest block it can break, unload when the bag is full, feed the workshops and collect, buy
// what the shops say it can afford, fight each battle an upgrade unlocks, and carry the core to
// the portal.
class Autopilot final : public Platform::EngineSystem {
public:
    struct Options {
        // Stop once this build index is reached (0: play on until the time runs out).
        int stopAtLevel = 0;
        // Stop after going through this many portals (0: no such limit).
        int levels = 0;
        // Game minutes before it gives up.
        double minutes = 180.0;
        // Where the report goes when the run ends; none when empty.
        std::string reportFile;
    };

    Autopilot(Platform::Engine& engine, Options options);
    ~Autopilot() override;

    void OnInputPhase() override;
    void OnSceneLoaded(int buildIndex) override;

    bool Done() const { return done; }
    bool Succeeded() const { return report.succeeded; }
    const PlayReport& Report() const { return report; }

    // How many cells around the miner count as seen: about a screen's reach.
    static constexpr int SightRadius = 8;
    // Game seconds with nothing to do before the run stops as stuck.
    static constexpr double StuckSeconds = 120.0;
    // Game seconds with nothing changing before it forgets what it gave up on and plans afresh.
    static constexpr double ReplanSeconds = 45.0;

private:
    enum class Job { None, Mine, Act, Stand, Collect };
    struct Task {
        Job job = Job::None;
        // The cell to end on, and the cell to face there (Mine, Act).
        glm::ivec2 stand{0};
        std::optional<glm::ivec2> face;
        Platform::Ref<Platform::SceneObject> target;
        std::string what;
        double since = 0.0;
        // When it stood on `stand` with nothing left to walk.
        double arrived = -1.0;
    };
    // Facing and standing still in front of a cell until what is there reacts.
    struct Facing {
        glm::ivec2 cell{0};
        int pushFrames = 0;
        double stillSince = -1.0;
        int attempts = 0;
    };

    void Finish(bool succeeded, const std::string& why);
    void BeginLevel(int buildIndex);
    void Observe();
    void Sample();
    void Sight();
    bool Seen(glm::ivec2 cell) const;
    double Now() const;
    double LevelTime() const;

    bool HandleMessage();
    bool HandleShop();
    bool HandlePopups();
    void Battle();

    void Plan();
    void Execute();
    bool Route();
    bool FaceAndWait(glm::ivec2 cell);
    void Stick(std::optional<glm::vec2> value);
    void Tap(Platform::Selectable& button);
    void Drop(const std::string& why);
    // Everything it gave up on or looked at may have changed: the next plan sees it all again.
    void Forget();
    void Mark(const std::string& name);
    void Activity(PlayReport::Activity activity);

    // What a cell is to the miner, as far as it knows.
    std::optional<float> Cost(glm::ivec2 from, glm::ivec2 cell) const;
    Block* BlockAt(glm::ivec2 cell) const;
    bool Breakable(const Block& block) const;
    bool Walkable(glm::ivec2 cell) const;
    glm::ivec2 MinerCell() const;
    // A free cell beside `cell`, the cheapest to reach; none when none is reachable.
    std::optional<glm::ivec2> Beside(glm::ivec2 cell, const std::vector<float>& costs) const;
    std::vector<float> CostsFromMiner() const;
    float CostTo(glm::ivec2 cell, const std::vector<float>& costs) const;
    bool SetTask(Job job, glm::ivec2 at, std::optional<glm::ivec2> face, Platform::SceneObject* target,
                 const std::string& what, const std::vector<float>& costs);
    bool Affordable(const std::vector<CurrencyValue>& price) const;
    // The upgrade's price, as its offer showed it, is no more than what the last battle paid.
    bool UpgradeWorthIt(const std::string& upgrader) const;
    // The tutorial's line is on screen: it still has steps to go.
    bool TutorialRunning() const;

    Platform::Engine& engine;
    Options options;
    PlayReport report;
    bool done = false;
    // ORVANE_AUTOPLAY_TRACE set: a line of what it does every half second.
    bool trace = false;
    int level = -1;
    // A level scene that loaded and has not been taken up yet.
    int loaded = -1;
    double levelStart = 0.0;
    double startTime = 0.0;
    bool started = false;

    Task task;
    std::vector<glm::ivec2> path;
    std::optional<Facing> facing;
    std::unordered_set<uint64_t> seen;
    std::unordered_set<uint64_t> failed;
    // Steps between two cells where something unseen on the floor stopped the miner.
    std::unordered_set<uint64_t> blockedSteps;
    // Where the walk was at the last check, to notice when it goes nowhere.
    glm::vec2 walkCheckAt{0.f};
    double blockedSince = 0.0;
    // Battles lost since the last win, and the cannon they were lost with.
    int lossesInARow = 0;
    int lossCannon = 0;
    double lastLossAt = 0.0;
    double walkCheckTime = 0.0;
    // What the last battle won in this level paid, counted once its drops are home; an upgrade
    // that costs more than that is not worth a battle.
    std::array<int32_t, PlayReport::Kinds> battleStartInventory{};
    std::optional<std::array<int32_t, PlayReport::Kinds>> lastBattlePay;
    double battlePayAt = -1.0;
    glm::ivec2 lastSightCell{1 << 30};

    // The prices seen on offers, by the offering object's name.
    std::map<std::string, std::vector<CurrencyValue>> prices;
    // What the shop cards asked for the items not yet affordable, by shop window.
    std::vector<CurrencyValue> wanted;
    bool wantedPickaxe = false;
    // Shops and offers looked at since the inventory last changed: not visited again until it does.
    std::unordered_set<std::string> visited;
    // Shops whose window it has opened in this level.
    std::unordered_set<std::string> looked;
    std::array<int32_t, PlayReport::Kinds> lastInventory{};
    int lastBag = 0;
    int lastPickaxe = 0, lastBagLevel = 0;
    int lastBlocks = 0;
    bool wasInDump = false;
    int gameState = 0;
    bool battleWasUnlocked = false;
    bool pointerHeld = false;
    Platform::Ref<BattleHud> battleHud;
    bool hudSearched = false;
    double nextTap = 0.0;
    double nextSample = 0.0;
    double idleSince = -1.0;
    double lastProgress = 0.0;
    // The progress time of the last fresh start, so that it starts afresh once per stretch.
    double replannedAt = -1.0;
    PlayReport::Activity activity = PlayReport::Activity::Idle;
};

} // namespace Orvane::Autoplay
