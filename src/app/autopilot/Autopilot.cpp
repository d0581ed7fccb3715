/*
 * Plays the game by itself through a player's inputs: a stick direction, a held pointer in battle
 * and clicks on buttons. A frame of play first compares inventory, bag and battle state with the
 * last one for the report, then serves whatever holds the screen: a battle result, a battle, a
 * question or a shop. Otherwise it picks one task by fixed priority, from path costs over the
 * cells seen so far, and carries it out over many frames. Sets of failed cells, visited places and
 * blocked steps keep it from repeating what did not work. The time of the last progress ties it
 * together: when it grows old the memory is cleared, and later the run stops.
 */
#include "app/autopilot/Autopilot.h"

#include "battle/Gun.h"
#include "battle/GunPoint.h"
#include "battle/Mob.h"
#include "battle/WaveManager.h"
#include "core/Game.h"
#include "core/PopupRequest.h"
#include "economy/CurrencyPickup.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/Joy.h"
#include "player/Player.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/GunUpgrader.h"
#include "shop/PlayerShopWindow.h"
#include "shop/Shop.h"
#include "shop/ShopButton.h"
#include "shop/ShopWindow.h"
#include "shop/SkinShopWindow.h"
#include "ui/BattleHud.h"
#include "ui/GameUI.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"
#include "ui/Tutorial.h"
#include "world/Block.h"
#include "world/Grid.h"
#include "world/Marker.h"
#include "world/Portal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/geometric.hpp>

namespace Orvane::Autoplay {

using namespace Platform;
using Activity = PlayReport::Activity;

namespace {
// Packs x into the high 32 bits and y into the low ones. The cast through uint32_t keeps a
// negative y from spreading its sign over x: cell (1, -1) gives 0x00000001FFFFFFFF.
uint64_t Key(glm::ivec2 c) {
    return static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32 | static_cast<uint32_t>(c.y);
}
// World z becomes the y of the flat vector, so directions worked out from it can go straight to
// Stick.
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}
glm::vec2 CellCentre(glm::ivec2 c) {
    return Flat(Grid::GridPosToWorld(c));
}
glm::ivec2 CellOf(const SceneObject& o) {
    return Grid::GridPosFromWorld(o.GetTransform().Position());
}
// A selectable on the object or under it with that name, as a finger finds a button on screen.
Selectable* ButtonNamed(SceneObject& root, std::string_view name) {
    // A match that cannot be used does not end the search: its children and the rest of the tree
    // are still tried, depth first. Null therefore means that no usable button of that name is
    // there now.
    if (root.Name() == name && root.ActiveInHierarchy())
        if (auto* s = root.GetComponent<Selectable>(); s && s->IsInteractable()) return s;
    for (Transform* child : root.GetTransform().Children())
        if (Selectable* s = ButtonNamed(child->Owner(), name)) return s;
    return nullptr;
}
// What a player carrying these would pay: the block's main product is what it drops at death.
bool IsCore(const Block& block) {
    return block.DestructionCurrency().Currency() == Currency::Core &&
           block.DestructionCurrency().Count() > 0;
}
bool IsWorkshop(Block& block) {
    // The input list must not be empty: Plan tests with all_of whether a workshop takes nothing
    // but stone, and that is true of an empty list.
    return block.GetExchange().Type() == Exchange::ExchangeType::Convertion &&
           !block.GetExchange().InCurrency().empty();
}
bool IsDeal(Block& block) {
    return block.GetExchange().Type() == Exchange::ExchangeType::Deal && !block.GetExchange().IsDealNull() &&
           !block.GetExchange().InCurrency().empty();
}
} // namespace

Autopilot::Autopilot(Engine& e, Options o) : engine(e), options(std::move(o)) {
    // Only the variable's presence counts, so a value of 0 turns the trace on as well.
    trace = std::getenv("ORVANE_AUTOPLAY_TRACE") != nullptr;
    // The engine knows this object from here until the destructor removes it, so the engine has to
    // outlive the autopilot.
    engine.AddSystem(*this);
}

void Autopilot::OnSceneLoaded(int buildIndex) {
    // The start-up scene only leads on to the saved level.
    if (buildIndex >= 1) loaded = buildIndex;
}

Autopilot::~Autopilot() {
    engine.RemoveSystem(*this);
}

double Autopilot::Now() const {
    return engine.GetTime().time;
}

double Autopilot::LevelTime() const {
    return Now() - levelStart;
}

void Autopilot::Mark(const std::string& name) {
    // Observe calls this every frame while a condition holds, so the check for a known name is
    // what makes the first time stand. Without a level there is no record to write to.
    if (report.levels.empty() || report.Marked(name)) return;
    report.Mark(name, LevelTime());
    Log::Info("Autoplay: level {} at {:.1f} min: {}", level, LevelTime() / 60.0, name);
}

void Autopilot::Activity(PlayReport::Activity a) {
    activity = a;
}

void Autopilot::Finish(bool succeeded, const std::string& why) {
    // The first reason to stop is the one reported; a later call changes nothing.
    if (done) return;
    done = true;
    report.succeeded = succeeded;
    report.stopReason = why;
    // After a stop on reaching a new level, the top record is the level before it. BeginLevel has
    // set its time already, while LevelTime now counts from the new level's start, so a finished
    // record must keep its value.
    if (!report.levels.empty() && !report.Current().finished) report.Current().seconds = LevelTime();
    // OnInputPhase returns at once from now on, so nobody else would let go of the stick.
    Stick(std::nullopt);
    Log::Info("Autoplay stopped after {:.1f} game minutes: {}", (Now() - startTime) / 60.0, why);
    if (!options.reportFile.empty()) report.Write(options.reportFile);
    Application::Quit();
}

void Autopilot::BeginLevel(int buildIndex) {
    if (!report.levels.empty()) {
        // The old level is closed before levelStart moves, because LevelTime is measured from it.
        report.Current().seconds = LevelTime();
        report.Current().finished = true;
    }
    level = buildIndex;
    levelStart = Now();
    report.BeginLevel(buildIndex);
    Forget();
    seen.clear();
    prices.clear();
    looked.clear();
    // A cell far outside play, so the first Sight of the level finds the miner in a new cell and
    // fills in his surroundings.
    lastSightCell = glm::ivec2(1 << 30);
    lastInventory = {};
    lastBag = 0;
    // Zero stands for "not read yet": Observe then takes over the pickaxe and bag levels as they
    // are, without a milestone for them.
    lastPickaxe = 0;
    lastBagLevel = 0;
    lastBlocks = Player::BlocksDestroyed;
    nextSample = 0.0;
    idleSince = -1.0;
    lastProgress = Now();
    battleWasUnlocked = false;
    lastBattlePay.reset();
    battlePayAt = -1.0;
    gameState = 0;
    hudSearched = false;
}

// --- what the player sees ------------------------------------------------------------------------

glm::ivec2 Autopilot::MinerCell() const {
    return Grid::GridPosFromWorld(Player::Instance()->GetTransform().Position());
}

// Adds the cells around the miner to those seen, and does work only when he has changed cell.
// Cells stay seen until the next level begins, even when Forget clears the rest. The distance test
// makes the area a disc: with a radius of 3, the offset (2, 2) is in, as 8 <= 9, and (3, 1) is
// out, as 10 > 9.
void Autopilot::Sight() {
    glm::ivec2 here = MinerCell();
    if (here == lastSightCell) return;
    lastSightCell = here;
    for (int dy = -SightRadius; dy <= SightRadius; ++dy)
        for (int dx = -SightRadius; dx <= SightRadius; ++dx)
            if (dx * dx + dy * dy <= SightRadius * SightRadius) seen.insert(Key(here + glm::ivec2(dx, dy)));
}

bool Autopilot::Seen(glm::ivec2 cell) const {
    return seen.contains(Key(cell));
}

Block* Autopilot::BlockAt(glm::ivec2 cell) const {
    Grid* grid = Grid::Instance();
    if (!grid) return nullptr;
    auto* block = dynamic_cast<Block*>(grid->GetGridObject(cell));
    // Null covers an empty cell, a grid object that is no block and a block that is switched off.
    // Callers that must tell these apart ask the grid as well, as Cost does for rock not yet
    // opened.
    return block && block->Owner().ActiveInHierarchy() ? block : nullptr;
}

bool Autopilot::Breakable(const Block& block) const {
    // A required level of 0 marks a block that is not dug at all; Plan looks for stores among
    // those. A cell in `failed` counts as unbreakable too, so routes go round a block that Drop
    // gave up on, until a new pickaxe or Forget clears the set.
    return block.RequiredPickaxe() > 0 && !block.Invincible() &&
           block.RequiredPickaxe() <= Player::Instance()->PickaxeLevel() &&
           !failed.contains(Key(block.GetGrid() ? block.GridPos() : glm::ivec2(0)));
}

bool Autopilot::Walkable(glm::ivec2 cell) const {
    Grid* grid = Grid::Instance();
    if (!grid->FreeCellContains(cell) || BlockAt(cell)) return false;
    // The portal's cell is closed to routes, so a path to something else does not lead through it.
    // Plan stands the miner on the cell in front instead.
    if (Portal* portal = Portal::Instance(); portal && CellOf(portal->Owner()) == cell) return false;
    return true;
}

std::optional<float> Autopilot::Cost(glm::ivec2 from, glm::ivec2 cell) const {
    // No value means the step is closed. A blocked step is stored with its direction, so the way
    // back and the other ways into the cell stay open. Execute builds the same key when it adds
    // one, and both formulas must match.
    if (!Seen(cell) || blockedSteps.contains(Key(from) * 31u + Key(cell))) return std::nullopt;
    if (Walkable(cell)) return 1.f;
    if (Block* block = BlockAt(cell); block && Breakable(*block)) {
        // A blow every half second or so, against the walk of a cell in a quarter second.
        int damage = std::max(1, Player::Instance()->GetPickaxeStat());
        // With 10 HP and a damage of 4, ceil(2.5) gives 3 blows and a cost of 3 + 2 * 3 = 9. A
        // free cell costs 1, so a detour of fewer than nine free cells is taken before digging
        // through.
        float blows = std::ceil(block->HP() / static_cast<float>(damage));
        return 3.f + 2.f * blows;
    }
    // Rock not yet opened up: it is dug like the blocks around it, as far as a player can tell.
    Grid* grid = Grid::Instance();
    // This needs a grid object without an active block, in a cell that is inside the grid, not
    // free and no hole. Anything else that is neither walkable nor breakable is closed.
    if (!BlockAt(cell) && !grid->FreeCellContains(cell) && grid->CheckPos(cell) && !grid->IsHole(cell) &&
        grid->GetGridObject(cell))
        return 12.f;
    return std::nullopt;
}

// One search from the miner prices the whole grid, so Plan can compare many targets without a path
// search for each. Route then searches once more for the target that was chosen. The costs hold
// for the miner's present cell and the blocks as they stand now.
std::vector<float> Autopilot::CostsFromMiner() const {
    Grid* grid = Grid::Instance();
    PathFinder finder(grid->GridXBounds(), grid->GridYBounds());
    return finder.Costs(
        MinerCell(), [this](glm::ivec2 from, glm::ivec2 to) { return Cost(from, to); }, 1e6f);
}

float Autopilot::CostTo(glm::ivec2 cell, const std::vector<float>& costs) const {
    Grid* grid = Grid::Instance();
    PathFinder finder(grid->GridXBounds(), grid->GridYBounds());
    // The miner's own cell is answered here, whatever the table holds for its starting point. A
    // negative result, also given for a cell outside the grid, means there is no way, and callers
    // test for it before they compare costs.
    if (cell == MinerCell()) return 0.f;
    int i = finder.Index(cell);
    return i < 0 ? -1.f : costs[static_cast<size_t>(i)];
}

std::optional<glm::ivec2> Autopilot::Beside(glm::ivec2 cell, const std::vector<float>& costs) const {
    std::optional<glm::ivec2> best;
    float bestCost = 0.f;
    for (glm::ivec2 n : Grid::GetNeighboursPoses(cell)) {
        float c = CostTo(n, costs);
        if (c < 0.f) continue;
        // The half point decides between equals: of two neighbours that both cost 9, the one that
        // is already floor counts 9 and the one still to be dug 9.5. With no neighbour in reach
        // the result is empty.
        if (!Walkable(n)) c += 0.5f;
        if (!best || c < bestCost) best = n, bestCost = c;
    }
    return best;
}

bool Autopilot::TutorialRunning() const {
    Tutorial* tutorial = Tutorial::Instance();
    if (!tutorial) return false;
    // A step below zero or past the end of the list means that no tutorial is running.
    int32_t step = Tutorial::TutorialStep();
    return step >= 0 && step < static_cast<int32_t>(tutorial->steps.size());
}

bool Autopilot::UpgradeWorthIt(const std::string& upgrader) const {
    auto seen = prices.find(upgrader);
    // What is not known counts as worth it: before the first paid battle, or before the price was
    // seen, there is nothing to compare. The price is learned in HandlePopups when the miner first
    // stands at the upgrader.
    if (!lastBattlePay || seen == prices.end()) return true;
    return std::all_of(seen->second.begin(), seen->second.end(), [&](const CurrencyValue& v) {
        // The numbers are places in the report's arrays, coins first and emeralds second; other
        // currencies are not held against the upgrade. After a battle that paid 40 coins and 2
        // emeralds, a price of 30 coins and 3 emeralds is refused because of the emeralds.
        int kind = v.Currency() == Currency::Coins ? 0 : v.Currency() == Currency::Emeralds ? 1 : -1;
        return kind < 0 || v.Count() <= (*lastBattlePay)[static_cast<size_t>(kind)];
    });
}

bool Autopilot::Affordable(const std::vector<CurrencyValue>& price) const {
    Inventory& inventory = Player::Instance()->Inventory();
    // An empty price counts as affordable. What lies in the bag does not count, since it reaches
    // the inventory later.
    return std::all_of(price.begin(), price.end(), [&](const CurrencyValue& v) {
        return inventory.GetCurrency(v.Currency()) >= v.Count();
    });
}

// --- the frame -----------------------------------------------------------------------------------

void Autopilot::OnInputPhase() {
    if (done) return;
    Player* miner = Player::Instance();
    Grid* grid = Grid::Instance();
    if (!started) {
        started = true;
        startTime = Now();
    }
    // Tested before the scene checks below, so a game that hangs before its first level still ends
    // with a report.
    if (Now() - startTime > options.minutes * 60.0) {
        Finish(false,
               fmt::format("the game-time limit of {} minutes ran out in level {}", options.minutes, level));
        return;
    }
    // Between scenes some of these are missing, and everything below uses them without asking
    // again. A grid whose two x bounds are equal counts as not ready.
    if (!miner || !grid || grid->GridXBounds().x == grid->GridXBounds().y || !GameUI::Instance()) {
        Stick(std::nullopt);
        return;
    }
    if (loaded >= 1) {
        int scene = loaded;
        // Cleared so that the level begins once, in the first frame in which the scene is ready
        // rather than when it was loaded.
        loaded = -1;
        // Taken before BeginLevel adds a record. With options.levels at 2, the third level finds
        // two records, so its own is removed again and the run ends after two portals.
        const int finishedLevels = static_cast<int>(report.levels.size());
        BeginLevel(scene);
        // The level it stops at is not played: its record goes.
        if (options.stopAtLevel > 0 && scene >= options.stopAtLevel) {
            report.levels.pop_back();
            Finish(true, fmt::format("reached level {}", scene));
            return;
        }
        if (options.levels > 0 && finishedLevels >= options.levels) {
            report.levels.pop_back();
            Finish(true, fmt::format("went through {} portals", finishedLevels));
            return;
        }
    }
    // Runs ahead of all the branches below, so a battle's start and end and the money spent in a
    // shop are noticed even when one of those takes the rest of the frame.
    Observe();
    const double dt = engine.GetTime().deltaTime;
    PlayReport::Level& record = report.Current();

    // The panel after a battle: back to the mine.
    if (!battleHud && !hudSearched) {
        battleHud = FindObjectOfType<BattleHud>(true);
        // One search a level, whether it finds the HUD or not; BeginLevel allows the next.
        hudSearched = true;
    }
    if (BattleHud* panel = battleHud.Get(); panel && panel->ResultShown()) {
        Stick(std::nullopt);
        // Battle leaves the pointer pressed. This frame lifts it, and the button is clicked in a
        // later one, so the finger is up before it taps.
        if (pointerHeld) {
            engine.GetInput().InjectPointer(engine.GetInput().PointerPosition(), false);
            pointerHeld = false;
        } else if (Now() >= nextTap && panel->result) {
            if (Selectable* back = ButtonNamed(*panel->result, "BackToMine")) Tap(*back);
        }
        record.activity[static_cast<size_t>(Activity::Battle)] += dt;
        return;
    }
    if (Game::CurrentGameStateIndex() == 1) {
        Battle();
        record.activity[static_cast<size_t>(Activity::Battle)] += dt;
        // A battle counts as progress as long as it lasts, or a long one would set off the
        // replanning and stuck timers.
        lastProgress = Now();
        return;
    }
    // The battle can end without its result showing in this frame; the finger must not stay down
    // in the mine.
    if (pointerHeld) {
        engine.GetInput().InjectPointer(engine.GetInput().PointerPosition(), false);
        pointerHeld = false;
    }
    Sight();
    activity = Activity::Idle;
    if (trace && engine.GetTime().frameCount % 30 == 0) {
        glm::vec3 p = miner->GetTransform().Position();
        Log::Info("trace step {} {:.1f}s at {:.2f},{:.2f} cell {},{} task {} {} stand {},{} path {} state {} "
                  "move {} joy {:.2f},{:.2f} bag {}/{} inv {}",
                  Tutorial::TutorialStep(), LevelTime(), p.x, p.z, MinerCell().x, MinerCell().y,
                  static_cast<int>(task.job), task.what, task.stand.x, task.stand.y, path.size(),
                  static_cast<int>(miner->CurrentState()), miner->CanMove(),
                  GameUI::Instance()->Joy()->Value().x, GameUI::Instance()->Joy()->Value().y,
                  miner->Bag().Capacity(), miner->Bag().MaxCapacity,
                  fmt::join(miner->Inventory().ToArray(), ","));
    }
    // A question or an open shop takes the whole frame. Otherwise a missing task is planned and
    // begun in the same frame, while a task that ends in Execute is replaced in the next one.
    if (!HandleMessage() && !HandleShop()) {
        if (task.job == Job::None) Plan();
        if (task.job != Job::None) Execute();
    }
    record.activity[static_cast<size_t>(activity)] += dt;
    if (activity == Activity::Idle) {
        if (idleSince < 0.0) idleSince = Now();
        record.longestIdle = std::max(record.longestIdle, Now() - idleSince);
    } else {
        idleSince = -1.0;
    }
    // replannedAt holds the progress time it has already replanned for, so this happens once per
    // standstill and again after new progress. It helps only while ReplanSeconds is shorter than
    // StuckSeconds, which ends the run.
    if (Now() - lastProgress > ReplanSeconds && replannedAt != lastProgress) {
        // Nothing has changed for a while: what it gave up on (a way that was shut, a shop that
        // did not open, a price it could not pay) may be open now, so it plans from scratch.
        replannedAt = lastProgress;
        Log::Info("Autoplay: level {} at {:.1f} min: nothing changed for {:.0f} s, plans afresh", level,
                  LevelTime() / 60.0, ReplanSeconds);
        Forget();
    }
    if (Now() - lastProgress > StuckSeconds) {
        record.stuck.push_back({MinerCell(), "nothing left to do", LevelTime()});
        Finish(false, fmt::format("stuck in level {} at cell {},{}: nothing changed for {} s", level,
                                  MinerCell().x, MinerCell().y, StuckSeconds));
    }
}

void Autopilot::Observe() {
    Player* miner = Player::Instance();
    PlayReport::Level& record = report.Current();
    const Inventory& inventory = miner->Inventory();
    std::array<int32_t, PlayReport::Kinds> now{inventory.Coins(), inventory.Emeralds(), inventory.Core(),
                                               inventory.Stone()};
    bool changed = false;
    for (size_t k = 0; k < now.size(); ++k) {
        // Compares whole frames, so a gain and a payment of one kind in the same frame show as
        // their difference: 5 in and 3 out count as 2 earned. A drop from 50 to 20 gives d = -30
        // and adds 30 to what was spent.
        int32_t d = now[k] - lastInventory[k];
        if (d > 0) record.earned[k] += d;
        if (d < 0) record.spent[k] -= d;
        if (d != 0) changed = true;
        if (trace && d < 0) Log::Info("trace spent {} of kind {} on task {}", -d, k, task.what);
    }
    if (changed) {
        // Places passed over as too dear, or just served, may be worth a visit with the new
        // amounts.
        visited.clear();
        lastProgress = Now();
    }
    lastInventory = now;
    if (now[0] > 0) Mark("first coin");
    if (now[1] > 0) Mark("first emerald");

    Bag& bag = miner->Bag();
    // Capacity() is read here as what the bag holds now, with MaxCapacity as its limit: Execute
    // takes 0 as emptied.
    if (bag.Capacity() != lastBag) lastProgress = Now();
    if (bag.GetCurrency(Currency::Core) > 0) Mark("core mined");
    bool inDump = miner->Dumps() > 0;
    // Counted on entering, not while standing there, and only with something to unload, so a step
    // through with an empty bag is no trip.
    if (inDump && !wasInDump && bag.Capacity() > 0) ++record.dumpTrips;
    wasInDump = inDump;
    lastBag = bag.Capacity();

    if (miner->PickaxeLevel() != lastPickaxe) {
        if (lastPickaxe != 0) Mark(fmt::format("pickaxe {}", miner->PickaxeLevel()));
        lastPickaxe = miner->PickaxeLevel();
        // Blocks given up on get another chance with the new pickaxe. The same set holds the loot
        // that would not come, which is tried again too.
        failed.clear();
    }
    if (miner->BagLevel() != lastBagLevel) {
        if (lastBagLevel != 0) Mark(fmt::format("bag {}", miner->BagLevel()));
        lastBagLevel = miner->BagLevel();
    }
    if (Player::BlocksDestroyed != lastBlocks) {
        // A counter that falls, say from 12 to 3, adds nothing; the next comparison starts from 3.
        record.blocksMined += std::max(0, Player::BlocksDestroyed - lastBlocks);
        lastBlocks = Player::BlocksDestroyed;
        lastProgress = Now();
    }
    if (Cannon::Gun* gun = Cannon::Gun::Instance()) {
        if (!gun->BoughtGuns.empty() && gun->BoughtGuns[0]) Mark("cannon bought");
        int state = Game::CurrentGameStateIndex();
        // State 1 is the battle, the one in which OnInputPhase calls Battle. gameState still holds
        // the last frame's value, so the start and the end are each handled once.
        if (state == 1 && gameState != 1) {
            battleStartInventory = now;
            int n = record.battlesWon + record.battlesLost + 1;
            Mark(fmt::format("battle {} started", n));
        }
        if (state != 1 && gameState == 1) {
            // A win uses up the battle the upgrade unlocked; a loss leaves it to try again.
            bool won = !gun->EnhancementBought;
            // Worked out before the tally goes up, as at the start, so both milestones carry one
            // number: after two wins and a loss it is battle 4 that starts and then ends.
            int n = record.battlesWon + record.battlesLost + 1;
            (won ? record.battlesWon : record.battlesLost)++;
            lossesInARow = won ? 0 : lossesInARow + 1;
            if (!won) lastLossAt = Now();
            // The drops fly home over a few seconds after the win.
            if (won) battlePayAt = Now() + 4.0;
            // Packs the upgrade level and the number of guns owned into one value to compare:
            // level 2 with 3 guns gives 35. Plan builds the same value, so a change here has to be
            // made there too. It stays unambiguous with fewer than 16 guns.
            lossCannon = gun->UpgradeLevel * 16 +
                         static_cast<int>(std::count(gun->BoughtGuns.begin(), gun->BoughtGuns.end(), true));
            report.Current().milestones.push_back(
                {fmt::format("battle {} {}", n, won ? "won" : "lost"), LevelTime()});
            Log::Info("Autoplay: level {} at {:.1f} min: battle {} {}", level, LevelTime() / 60.0, n,
                      won ? "won" : "lost");
        }
        gameState = state;
    }
    // The pay is what the inventory gained since the battle began: 20 coins then and 65 now make
    // 45. A kind that shrank counts as 0. UpgradeWorthIt weighs the upgrade's price against this
    // until the next win replaces it.
    if (battlePayAt >= 0.0 && Now() >= battlePayAt) {
        battlePayAt = -1.0;
        std::array<int32_t, PlayReport::Kinds> pay{};
        for (size_t k = 0; k < pay.size(); ++k)
            pay[k] = std::max(0, now[k] - battleStartInventory[k]);
        lastBattlePay = pay;
    }
    if (Portal* portal = Portal::Instance(); portal && portal->IsPortalActive()) Mark("portal opened");
    if (Now() - levelStart >= nextSample) {
        // Moves on by a fixed step instead of from the current time, so the samples do not drift.
        // After a long gap they catch up at one a frame.
        nextSample += 10.0;
        Sample();
    }
}

void Autopilot::Sample() {
    const Inventory& inventory = Player::Instance()->Inventory();
    report.Current().samples.push_back(
        {LevelTime(),
         {inventory.Coins(), inventory.Emeralds(), inventory.Core(), inventory.Stone()},
         Player::Instance()->Bag().Capacity()});
}

// --- inputs --------------------------------------------------------------------------------------

void Autopilot::Stick(std::optional<glm::vec2> value) {
    engine.GetInput().InjectStick(value);
}

// Only sets the pause; callers compare nextTap with the time before they call. A tap counts as
// progress, so working through a window holds off the stuck timer.
void Autopilot::Tap(Selectable& button) {
    // A finger lifts between two taps.
    nextTap = Now() + 0.35;
    button.Click();
    lastProgress = Now();
}

// --- the HUD -------------------------------------------------------------------------------------

bool Autopilot::HandleMessage() {
    GameUI* hud = GameUI::Instance();
    MessageWindow* message = hud->messageWindow.Get();
    // While a message shows this returns true, with or without a button to tap, so neither a shop
    // nor a task moves the miner meanwhile.
    if (!message || !message->Showing()) return false;
    Stick(std::nullopt);
    activity = Activity::Waiting;
    if (Now() < nextTap) return true;
    // The only question the game asks in play is whether to go through the portal.
    if (Selectable* yes = ButtonNamed(message->Owner(), "YesButton")) {
        // Noted before the click, so the time goes to the level that is being left.
        Mark("portal entered");
        Tap(*yes);
    }
    return true;
}

bool Autopilot::HandleShop() {
    if (!ShopWindow::Opened()) return false;
    GameUI* hud = GameUI::Instance();
    Stick(std::nullopt);
    activity = Activity::Waiting;
    ShopWindow* open = nullptr;
    for (ShopWindow* w :
         std::initializer_list<ShopWindow*>{hud->playerShopWindow.Get(), hud->bagShopWindow.Get(),
                                            hud->gunShopWindow.Get(), hud->skinShopWindow.Get()})
        if (w && w->window && w->window->ActiveSelf()) open = w;
    if (trace)
        Log::Info("trace shop open {} tap in {:.2f}", open ? open->Owner().Name() : "none", nextTap - Now());
    // If none of the four windows is active, or the finger is still lifting, it stands still and
    // looks again in the next frame.
    if (!open || Now() < nextTap) return true;
    // From here on the flag means "buy nothing here": it is true for the skin window, and the
    // tutorial sets it below for a shop its arrow does not point at. The window is then closed
    // without a purchase, and its prices are not noted.
    bool skins = open == hud->skinShopWindow.Get();
    // In the tutorial the cannon and the pickaxe are bought where and when it says.
    if (TutorialRunning() && open != hud->bagShopWindow.Get()) {
        bool pointed = false;
        if (Tutorial::ArrowShown() && task.target)
            pointed = Grid::GridPosFromWorld(Tutorial::ArrowTarget()) == CellOf(*task.target);
        if (!pointed) skins = true;
    }
    // Buy the first card it can afford; note what the others ask, to save for them.
    if (!skins) {
        for (ShopButton* card : open->Buttons()) {
            if (!card || !card->Owner().ActiveInHierarchy() || !card->Data().Action) continue;
            // Saving for a pickaxe, it spends no emeralds elsewhere: they are the slow currency.
            const auto& price = card->Data().CurrencyValues;
            // Saving for a pickaxe that asks for emeralds it does not yet have, it leaves any card
            // of another shop that costs emeralds, even one it could pay. With 20 of 30 emeralds
            // saved, a bag for 5 emeralds waits, while a bag for coins alone is bought. The rule
            // ends once the pickaxe can be paid in full.
            const bool takesFromPickaxe =
                wantedPickaxe && open != hud->playerShopWindow.Get() && !Affordable(wanted) &&
                std::any_of(price.begin(), price.end(), [&](const CurrencyValue& v) {
                    return v.Currency() == Currency::Emeralds &&
                           std::any_of(wanted.begin(), wanted.end(), [](const CurrencyValue& w) {
                               return w.Currency() == Currency::Emeralds;
                           });
                });
            if (!takesFromPickaxe && card->CanBuy() && card->buyButton && card->buyButton->IsInteractable()) {
                Log::Info("Autoplay: level {} at {:.1f} min: buys {}", level, LevelTime() / 60.0,
                          card->Data().DisplayName);
                // One purchase a call, and the window stays open. After the pause the cards are
                // looked at again with what is left, until nothing can be bought and the code
                // below closes the window.
                Tap(*card->buyButton);
                return true;
            }
        }
        for (ShopButton* card : open->Buttons())
            if (card && card->Owner().ActiveInHierarchy() && card->Data().Action && !card->CanBuy()) {
                // The first card it cannot pay becomes the goal to save for. A pickaxe replaces
                // any other goal; other shops set one only while there is none.
                if (open == hud->playerShopWindow.Get() || wanted.empty()) {
                    wanted = card->Data().CurrencyValues;
                    wantedPickaxe = open == hud->playerShopWindow.Get();
                }
                break;
            }
    }
    if (Selectable* close = ButtonNamed(open->Owner(), "CloseButton")) Tap(*close);
    if (task.job == Job::Stand && task.target) {
        // The two sets last differently: `visited` is emptied when the inventory changes, so the
        // shop can be tried again with more money, while `looked` holds for the level and limits
        // the visit just to see prices to one.
        visited.insert(task.target->Name());
        looked.insert(task.target->Name());
    }
    task = {};
    path.clear();
    return true;
}

bool Autopilot::HandlePopups() {
    GameUI* hud = GameUI::Instance();
    // Offers belong to a block, so without a target none can be meant for the task. Other blocks'
    // offers on screen are passed over by comparing owners.
    if (!task.target) return false;
    std::vector<Popup*> offers;
    for (size_t i = 1; i < hud->popups.size(); ++i)
        if (Popup* p = hud->popups[i].Get();
            p && p->Visible() && p->CurrentRequest() && p->CurrentRequest()->Owner.Get() == task.target.Get())
            offers.push_back(p);
    if (offers.empty()) return false;
    Stick(std::nullopt);
    activity = Activity::Waiting;
    if (Now() < nextTap) return true;
    // The largest offer it can pay in full.
    Popup* best = nullptr;
    // Starts below zero, so an offer that asks nothing can still be chosen. Offers are compared by
    // their first input alone.
    int bestAmount = -1;
    for (Popup* p : offers) {
        const auto& r = *p->CurrentRequest();
        std::vector<CurrencyValue> price;
        for (size_t i = 0; i < r.InCurrency.size() && i < r.InAmount.size(); ++i)
            price.emplace_back(r.InCurrency[i], r.InAmount[i]);
        // Of several offers the first one's price is remembered, and it stays once known; a single
        // offer renews it each time, which follows a price that rises. Plan reads this to decide
        // whether a walk back is worth it.
        if (prices[task.target->Name()].empty() || offers.size() == 1) prices[task.target->Name()] = price;
        bool ok = std::all_of(r.Interactable.begin(), r.Interactable.end(), [](bool b) { return b; });
        int amount = r.InAmount.empty() ? 0 : r.InAmount[0];
        if (ok && amount > bestAmount) best = p, bestAmount = amount;
    }
    // Set whether or not an offer is taken, so the next plan looks elsewhere. A payment changes
    // the inventory, and Observe then empties the set, which lets the miner come straight back for
    // another round.
    visited.insert(task.target->Name());
    // The price was noted just above, so even a first visit to the upgrader is judged by what it
    // asks now.
    if (task.what == "upgrader" && !UpgradeWorthIt(task.target->Name())) best = nullptr;
    if (best) {
        if (auto* s = best->Owner().GetComponent<Selectable>(); s && s->IsInteractable()) {
            Log::Info("Autoplay: level {} at {:.1f} min: takes the offer of {}", level, LevelTime() / 60.0,
                      task.target->Name());
            Tap(*s);
        }
    }
    task = {};
    path.clear();
    facing.reset();
    return true;
}

void Autopilot::Battle() {
    Stick(std::nullopt);
    Cannon::Gun* gun = Cannon::Gun::Instance();
    Camera* camera = Camera::Main();
    if (!gun || !camera) return;
    // The enemy that reaches the cannon's line first is the one to roll under; of two that come
    // at about the same time, the nearer, so the cannon sweeps along a row instead of jumping.
    const Cannon::Mob* target = nullptr;
    glm::vec3 gunAt = gun->GetTransform().Position();
    float best = 0.f;
    // Every enemy on the field, the small ones a splitter leaves behind among them.
    for (const Cannon::Mob* mob : FindObjectsOfType<Cannon::Mob>()) {
        if (mob->Dead()) continue;
        glm::vec3 at = mob->GetTransform().Position();
        // Seconds until the enemy is level with the cannon. The floor of 0.1 keeps one that stands
        // still from dividing by zero.
        float arrival = (at.z - gunAt.z) / std::max(0.1f, mob->speed);
        // The roll over to it costs about a second per ten units.
        float score = arrival + std::abs(at.x - gunAt.x) * 0.1f;
        if (!target || score < best) target = mob, best = score;
    }
    InputState& input = engine.GetInput();
    // With no enemy alive it aims at the cannon's own place, which keeps it where it is.
    glm::vec3 aim = target ? glm::vec3(target->GetTransform().Position().x, gunAt.y, gunAt.z) : gunAt;
    // A finger at a fraction f of the screen's width sends the cannon to the point at f between
    // the screen's edges at the cannon's depth, as the battle camera shows them.
    float vy = camera->WorldToViewportPoint(gunAt).y;
    float depth = glm::length(gunAt - camera->GetTransform().Position());
    float left = camera->ViewportToWorldPoint({0.f, vy, depth}).x;
    float right = camera->ViewportToWorldPoint({1.f, vy, depth}).x;
    // With edges at -8 and 8, an aim of 4 gives 12 / 16 = 0.75 of the width. The signs cancel when
    // the camera shows x mirrored, and edges that nearly coincide give the middle instead of a
    // division by almost zero.
    float fx = std::abs(right - left) > 1e-3f ? (aim.x - left) / (right - left) : 0.5f;
    fx = std::clamp(fx, 0.f, 1.f);
    glm::vec2 at{fx * static_cast<float>(input.ScreenWidth()),
                 0.45f * static_cast<float>(input.ScreenHeight())};
    input.InjectPointer(at, true);
    pointerHeld = true;
    if (trace && engine.GetTime().frameCount % 10 == 0)
        Log::Info("trace battle gun {:.2f},{:.2f} target {} {:.2f},{:.2f} fx {:.2f}", gunAt.x, gunAt.z,
                  target != nullptr, aim.x, target ? target->GetTransform().Position().z : 0.f, fx);
}

// --- planning ------------------------------------------------------------------------------------

bool Autopilot::SetTask(Job job, glm::ivec2 at, std::optional<glm::ivec2> face, SceneObject* target,
                        const std::string& what, const std::vector<float>& costs) {
    // False leaves the old state alone and lets Plan go on to its next choice, so nearly every
    // choice there reads "if the task can be set, return".
    if (CostTo(at, costs) < 0.f) return false;
    // `what` is more than a label: HandlePopups tests for "upgrader" and Execute for "dump",
    // "explore" and "portal", so these words must match. The time stamped here starts the task's
    // limit of 90 seconds.
    task = {job, at, face, target, what, Now()};
    // What stopped the miner may have been a pickup's flight or the battle's seat; look again.
    if (Now() - blockedSince > 30.0) {
        blockedSteps.clear();
        blockedSince = Now();
    }
    path.clear();
    facing.reset();
    return true;
}

void Autopilot::Plan() {
    Player* miner = Player::Instance();
    Bag& bag = miner->Bag();
    Inventory& inventory = miner->Inventory();
    // The order below is the order of priority: the first choice with a way to it becomes the
    // task. One table of costs serves them all, as the miner does not move while he plans.
    const std::vector<float> costs = CostsFromMiner();
    const glm::ivec2 here = MinerCell();
    auto known = [&](const SceneObject& o) { return Seen(CellOf(o)); };

    // A player in the tutorial does what its line and arrow say; the portal comes at its end.
    bool tutorialHolds = TutorialRunning();
    {
        if (tutorialHolds && Tutorial::ArrowShown() && Portal::Instance()) {
            glm::ivec2 a = Grid::GridPosFromWorld(Tutorial::ArrowTarget());
            glm::ivec2 p = CellOf(Portal::Instance()->Owner());
            // Counted in steps along the axes: an arrow at (5, 9) and a portal at (5, 11) are 2
            // apart, so the tutorial is sending the player to the portal and no longer holds it
            // back.
            if (std::abs(a.x - p.x) + std::abs(a.y - p.y) <= 2) tutorialHolds = false;
        }
    }
    // The portal: open it with the core, then walk into it.
    if (Portal* portal = Portal::Instance(); portal && !tutorialHolds && known(portal->Owner())) {
        glm::ivec2 p = CellOf(portal->Owner());
        glm::ivec2 front = p + glm::ivec2(0, -1);
        if (portal->IsPortalActive()) {
            if (SetTask(Job::Stand, front, std::nullopt, &portal->Owner(), "portal", costs)) return;
        } else if (bag.GetCurrency(Currency::Core) > 0) {
            // A closed portal needs the miner to face it with the core in his bag, so this is an
            // Act with a cell to face. An open one needs him just to stand in front.
            if (SetTask(Job::Act, front, p, &portal->Owner(), "portal", costs)) return;
        }
    }
    // Unload a full bag, or one holding all it will get before a long walk.
    SceneObject* dump = nullptr;
    for (SceneObject* o : SceneObjects())
        if (o->CompareTag("ResourceDump") && o->ActiveInHierarchy() && known(*o)) {
            dump = o;
            break;
        }
    const bool bagFull = bag.Full();
    if (bagFull && dump && SetTask(Job::Stand, CellOf(*dump), std::nullopt, dump, "dump", costs)) return;
    // Loot lying in view.
    if (!bagFull) {
        CurrencyPickup* nearest = nullptr;
        float best = 0.f;
        for (CurrencyPickup* p : CurrencyPickup::GetActiveCurrency()) {
            glm::ivec2 c = Grid::GridPosFromWorld(p->GetTransform().Position());
            // The changed key gives loot its own entries in `failed`, so giving up on a pickup
            // does not mark the block of that cell as unbreakable.
            if (!Seen(c) || failed.contains(Key(c) ^ 0x5a5a5a5aull)) continue;
            float cost = CostTo(c, costs);
            // Loot is fetched up to a cost of 30, about thirty free cells or a few blocks to dig
            // through.
            if (cost < 0.f || cost > 30.f) continue;
            if (!nearest || cost < best) nearest = p, best = cost;
        }
        if (nearest) {
            glm::ivec2 c = Grid::GridPosFromWorld(nearest->GetTransform().Position());
            if (c == here) {
                // Standing on it and it does not come: a step aside and back picks it up.
                failed.insert(Key(c) ^ 0x5a5a5a5aull);
            } else if (SetTask(Job::Collect, c, std::nullopt, &nearest->Owner(), "loot", costs)) {
                return;
            }
        }
    }
    // A battle the last upgrade unlocked.
    Cannon::Gun* gun = Cannon::Gun::Instance();
    const int cannonKey =
        gun ? gun->UpgradeLevel * 16 +
                  static_cast<int>(std::count(gun->BoughtGuns.begin(), gun->BoughtGuns.end(), true))
            : 0;
    // Two losses in a row: come back when the cannon is better, or after a few minutes in the
    // mine, since the battle the upgrade unlocked is the only way to the next upgrade.
    const bool fight = lossesInARow < 2 || cannonKey != lossCannon || Now() - lastLossAt > 180.0;
    if (Cannon::GunPoint* spot = FindObjectOfType<Cannon::GunPoint>(); fight && spot && known(spot->Owner()))
        if (SetTask(Job::Stand, CellOf(spot->Owner()), std::nullopt, &spot->Owner(), "battle spot", costs))
            return;

    // Workshop outputs waiting in a store, and workshops worth feeding.
    std::vector<Block*> workshops, stores, deals;
    Block* core = nullptr;
    for (const Ref<GridObject>& ref : Grid::Instance()->SceneObjects()) {
        GridObject* o = ref.Get();
        auto* block = dynamic_cast<Block*>(o);
        if (!block || !block->Owner().ActiveInHierarchy() || !known(block->Owner())) continue;
        if (IsCore(*block)) core = block;
        if (IsWorkshop(*block)) workshops.push_back(block);
        if (IsDeal(*block)) deals.push_back(block);
        // Store above zero is output waiting to be fetched. One block can land in several of these
        // lists; their order below decides what is done first.
        if (block->RequiredPickaxe() == 0 && block->GetExchange().Store > 0) stores.push_back(block);
    }
    // Facing a block takes a cell beside it, so this is false when none of its neighbours can be
    // reached.
    auto act = [&](Block& block, const std::string& what) {
        std::optional<glm::ivec2> stand = Beside(block.GridPos(), costs);
        return stand && SetTask(Job::Act, *stand, block.GridPos(), &block.Owner(), what, costs);
    };
    if (!bagFull)
        for (Block* store : stores)
            if (act(*store, "store")) return;
    // The tutorial pointing at a shop: save for what it sells.
    std::optional<glm::ivec2> arrowCell;
    if (Tutorial::ArrowShown()) arrowCell = Grid::GridPosFromWorld(Tutorial::ArrowTarget());
    // While the arrow points at a shop, the other shops, the upgrader and the deals are passed
    // over below, so nothing is spent before it gets there. Workshops still run, since they can
    // make what is lacking.
    bool saving = false;
    const std::vector<Shop*> shops = FindObjectsOfType<Shop>();
    for (Shop* shop : shops)
        if (arrowCell && CellOf(shop->Owner()) == *arrowCell) saving = true;
    // The core wants a better pickaxe than the miner's: what it earns goes into that one.
    const bool gate = core && wantedPickaxe && core->RequiredPickaxe() > miner->PickaxeLevel();
    // Shops that say something is affordable, and the cannon upgrader.
    for (Shop* shop : shops) {
        if (shop->shopType == Shop::ShopType::Skin || !known(shop->Owner())) continue;
        if (saving && CellOf(shop->Owner()) != *arrowCell) continue;
        // With the core waiting for a better pickaxe, no other shop gets a visit from this loop.
        if (gate && shop->shopType != Shop::ShopType::Pickaxe) continue;
        if (visited.contains(shop->Owner().Name())) continue;
        if (shop->attention && shop->attention->ActiveSelf())
            if (SetTask(Job::Stand, CellOf(shop->Owner()), std::nullopt, &shop->Owner(), "shop", costs))
                return;
    }
    // A shop seen for the first time in a level: a look at its prices.
    for (Shop* shop : shops)
        if (shop->shopType == Shop::ShopType::Pickaxe && known(shop->Owner()) &&
            !looked.contains(shop->Owner().Name()) && !TutorialRunning())
            if (SetTask(Job::Stand, CellOf(shop->Owner()), std::nullopt, &shop->Owner(), "shop", costs))
                return;
    // An upgrade unlocks one battle: none while the last one is still to be won. Saving for the
    // core's pickaxe does not hold it back while a battle pays more than the upgrade costs.
    const bool battlePending = FindObjectOfType<Cannon::GunPoint>() != nullptr;
    if (GunUpgrader* upgrader = FindObjectOfType<GunUpgrader>(); trace && upgrader)
        Log::Info(
            "trace upgrader level {} known {} visited {} attention {} worth {} saving {} gate {} pending {}",
            gun ? gun->UpgradeLevel : -1, known(upgrader->Owner()),
            visited.contains(upgrader->Owner().Name()),
            upgrader->attention && upgrader->attention->ActiveSelf(),
            UpgradeWorthIt(upgrader->Owner().Name()), saving, gate, battlePending);
    // The sign says it can be paid; the worth check adds whether a battle brings that back. The
    // miner stands beside the upgrader and faces it, and HandlePopups takes the offer that
    // appears.
    if (GunUpgrader* upgrader = FindObjectOfType<GunUpgrader>();
        !saving && !battlePending && upgrader && known(upgrader->Owner()) &&
        !visited.contains(upgrader->Owner().Name()) && upgrader->attention &&
        upgrader->attention->ActiveSelf() && UpgradeWorthIt(upgrader->Owner().Name())) {
        glm::ivec2 u = CellOf(upgrader->Owner());
        if (std::optional<glm::ivec2> stand = Beside(u, costs))
            if (SetTask(Job::Act, *stand, u, &upgrader->Owner(), "upgrader", costs)) return;
    }
    // What the next purchase it saves for asks, while it cannot pay it all: the kinds it needs
    // keep, the kinds it lacks are made.
    const bool short_ = !wanted.empty() && !Affordable(wanted);
    auto needs = [&](Currency c) {
        // `needs` asks whether the goal uses a currency, `lacks` whether too little of it is
        // there. Saving for 20 stone and 50 coins with 30 stone and 10 coins, it needs both and
        // lacks coins. With no goal, or one it can pay, both are false.
        return short_ && std::any_of(wanted.begin(), wanted.end(),
                                     [&](const CurrencyValue& v) { return v.Currency() == c; });
    };
    auto lacks = [&](Currency c) {
        return short_ && std::any_of(wanted.begin(), wanted.end(), [&](const CurrencyValue& v) {
                   return v.Currency() == c && inventory.GetCurrency(c) < v.Count();
               });
    };
    for (Block* w : workshops) {
        const std::string& name = w->Owner().Name();
        if (visited.contains(name)) continue;
        const auto& inputs = w->GetExchange().InCurrency();
        Currency out = w->GetExchange().OutCurrency();
        // The one that only takes stone turns the stone nobody needs into coins; the others run
        // while they make what the next purchase lacks.
        bool onlyStone = std::all_of(inputs.begin(), inputs.end(),
                                     [](const CurrencyValue& v) { return v.Currency() == Currency::Stone; });
        bool spendsLacking = std::any_of(inputs.begin(), inputs.end(), [&](const CurrencyValue& v) {
            return v.Currency() != Currency::Coins && lacks(v.Currency());
        });
        // The ?: binds last, so there are two separate rules. A workshop fed with stone alone
        // rests while stone is needed. Any other runs only if its output is lacking and none of
        // its inputs is, coins excepted: lacking emeralds and coins, it still turns coins into
        // emeralds.
        if (onlyStone ? needs(Currency::Stone) : !lacks(out) || spendsLacking) continue;
        auto seenPrice = prices.find(name);
        const std::vector<CurrencyValue>& price = seenPrice != prices.end() ? seenPrice->second : inputs;
        // Until the price is known, one unit of each input is enough to go and look. HandlePopups
        // then notes the real price, and later visits wait until it can be paid.
        bool any = std::all_of(price.begin(), price.end(), [&](const CurrencyValue& v) {
            return inventory.GetCurrency(v.Currency()) > 0;
        });
        if (seenPrice != prices.end() ? Affordable(price) : any)
            if (act(*w, "workshop")) return;
    }
    for (Block* d : deals) {
        const std::string& name = d->Owner().Name();
        if (saving || visited.contains(name) || (gate && !lacks(Currency::Emeralds))) continue;
        auto seenPrice = prices.find(name);
        // A deal with an unknown price is visited once to learn it. While the core's pickaxe is
        // the goal, the test above lets deals through only if emeralds are lacking.
        if (seenPrice == prices.end() || Affordable(seenPrice->second))
            if (act(*d, "deal")) return;
    }
    // The tutorial's arrow names the next thing to see.
    if (Tutorial::ArrowShown()) {
        glm::ivec2 a = Grid::GridPosFromWorld(Tutorial::ArrowTarget());
        for (Shop* shop : shops)
            if (CellOf(shop->Owner()) == a && !visited.contains(shop->Owner().Name()) &&
                (shop->shopType == Shop::ShopType::Gun || (shop->attention && shop->attention->ActiveSelf())))
                if (SetTask(Job::Stand, a, std::nullopt, &shop->Owner(), "shop", costs)) return;
        // The arrow is followed here without asking for the sign or the worth of the upgrade, but
        // HandlePopups still refuses an offer that costs more than the last battle paid.
        if (GunUpgrader* upgrader = FindObjectOfType<GunUpgrader>();
            upgrader && CellOf(upgrader->Owner()) == a && !visited.contains(upgrader->Owner().Name()))
            if (std::optional<glm::ivec2> stand = Beside(a, costs))
                if (SetTask(Job::Act, *stand, a, &upgrader->Owner(), "upgrader", costs)) return;
    }
    // The core, once the pickaxe is good enough.
    if (trace && core) {
        Log::Info("trace core at {},{} needs {} breakable {} beside {}", core->GridPos().x, core->GridPos().y,
                  core->RequiredPickaxe(), Breakable(*core), Beside(core->GridPos(), costs).has_value());
        for (glm::ivec2 n : Grid::GetNeighboursPoses(core->GridPos())) {
            Block* b = BlockAt(n);
            Log::Info(
                "trace core side {},{} seen {} walkable {} block {} breakable {} cost {} free {} object {}",
                n.x, n.y, Seen(n), Walkable(n), b != nullptr, b && Breakable(*b), CostTo(n, costs),
                Grid::Instance()->FreeCellContains(n), Grid::Instance()->GetGridObject(n) != nullptr);
        }
    }
    if (core && !tutorialHolds && Breakable(*core))
        if (std::optional<glm::ivec2> stand = Beside(core->GridPos(), costs))
            if (SetTask(Job::Mine, *stand, core->GridPos(), &core->Owner(), "core", costs)) return;

    // Dig: the cheapest block to reach and break, coin blocks and the arrow's target first.
    std::optional<glm::ivec2> arrow;
    if (Tutorial::ArrowShown()) arrow = Grid::GridPosFromWorld(Tutorial::ArrowTarget());
    std::vector<glm::ivec2> markers;
    for (Marker* m : FindObjectsOfType<Marker>())
        if (Seen(m->gridPos) || glm::length(glm::vec2(m->gridPos - here)) <= SightRadius + 4)
            markers.push_back(m->gridPos);
    // The arrow's far end (past the tutorial, the level's next goal, such as the core) draws the
    // digging as a sign does: the player sees which way it points.
    if (arrow && !Seen(*arrow)) markers.push_back(*arrow);
    Block* bestBlock = nullptr;
    glm::ivec2 bestStand{0};
    float bestScore = 0.f;
    for (GridObject* o : Grid::Instance()->GridObjects()) {
        auto* block = dynamic_cast<Block*>(o);
        if (!block || !block->Owner().ActiveInHierarchy() || !Seen(block->GridPos()) || !Breakable(*block) ||
            (tutorialHolds && IsCore(*block)))
            continue;
        std::optional<glm::ivec2> stand;
        float reach = 1e9f;
        // Only neighbours that are floor already count as a place to dig from, unlike in Beside.
        // The way there may still lead through other blocks, which is part of the cost.
        for (glm::ivec2 n : Grid::GetNeighboursPoses(block->GridPos())) {
            if (!Walkable(n)) continue;
            float c = CostTo(n, costs);
            if (c >= 0.f && c < reach) reach = c, stand = n;
        }
        if (!stand) continue;
        // Lower is better. A coin block at a reach of 10 scores 6, and 4.5 if digging it leads
        // towards one marker, which beats a plain block at 5. The arrow's own block at 10 would
        // score 2. Markers are subtracted after the factors, so each pulls by the same 1.5.
        float score = reach;
        if (block->DestructionCurrency().Currency() == Currency::Coins ||
            block->DestructionCurrency().Currency() == Currency::Emeralds)
            score *= 0.6f;
        if (arrow && *arrow == block->GridPos()) score *= 0.2f;
        // A sign in the rock draws the digging towards it.
        for (glm::ivec2 m : markers)
            if (glm::length(glm::vec2(m - block->GridPos())) < glm::length(glm::vec2(m - *stand)))
                score -= 1.5f;
        if (!bestBlock || score < bestScore) bestBlock = block, bestStand = *stand, bestScore = score;
    }
    if (!bag.Full() && bestBlock &&
        SetTask(Job::Mine, bestStand, bestBlock->GridPos(), &bestBlock->Owner(), "block", costs))
        return;
    // Reached with a bag that is not full when there is nothing left to dig, so what it holds is
    // brought home before exploring.
    if (bag.Capacity() > 0 && dump && SetTask(Job::Stand, CellOf(*dump), std::nullopt, dump, "dump", costs))
        return;
    // Walk to the edge of what it has seen.
    {
        std::optional<glm::ivec2> edge;
        float best = 0.f;
        Grid* grid = Grid::Instance();
        PathFinder finder(grid->GridXBounds(), grid->GridYBounds());
        // The table's index is the path finder's cell index, so CellOf turns it back into a cell.
        // The goal is the cheapest floor cell that has a free neighbour not yet seen; walking
        // there widens the sight.
        for (size_t i = 0; i < costs.size(); ++i) {
            if (costs[i] < 0.f) continue;
            glm::ivec2 c = finder.CellOf(static_cast<int>(i));
            if (!Walkable(c)) continue;
            bool open = false;
            for (glm::ivec2 n : Grid::GetNeighboursPoses(c))
                if (!Seen(n) && grid->FreeCellContains(n)) open = true;
            if (open && (!edge || costs[i] < best)) edge = c, best = costs[i];
        }
        if (edge && SetTask(Job::Stand, *edge, std::nullopt, nullptr, "explore", costs)) return;
    }
    // No task was set, so the frame counts as idle and the next one plans again, until something
    // changes or the standstill timers act.
    activity = Activity::Idle;
}

// --- doing ---------------------------------------------------------------------------------------

void Autopilot::Drop(const std::string& why) {
    // The report and the log read the task, so both come before it is cleared.
    report.Current().stuck.push_back({task.face.value_or(task.stand), why, LevelTime()});
    Log::Info("Autoplay: level {} at {:.1f} min: gives up {} at {},{}: {}", level, LevelTime() / 60.0,
              task.what, task.face.value_or(task.stand).x, task.face.value_or(task.stand).y, why);
    // A failed cell stays closed until a new pickaxe or Forget; a visited target is open again as
    // soon as the inventory changes.
    if (task.face) failed.insert(Key(*task.face));
    if (task.target) visited.insert(task.target->Name());
    task = {};
    path.clear();
    facing.reset();
    Stick(std::nullopt);
}

// Clears what it gave up on and what it was saving for, but keeps what it learned: seen cells,
// prices, shops looked at and the last battle's pay. BeginLevel clears those itself. With the
// losses back at 0, a battle it was avoiding is open again.
void Autopilot::Forget() {
    task = {};
    path.clear();
    facing.reset();
    failed.clear();
    blockedSteps.clear();
    visited.clear();
    wanted.clear();
    wantedPickaxe = false;
    lossesInARow = 0;
    Stick(std::nullopt);
}

bool Autopilot::Route() {
    Grid* grid = Grid::Instance();
    glm::ivec2 here = MinerCell();
    // The route is used up to its next cell and then searched anew from there, so blocks that have
    // broken or appeared since are taken into account at every cell. False means that there is no
    // way left.
    if (path.empty() || path.front() == here) {
        PathFinder finder(grid->GridXBounds(), grid->GridYBounds());
        auto route = finder.Find(here, {task.stand},
                                 [this](glm::ivec2 from, glm::ivec2 to) { return Cost(from, to); });
        if (!route) return false;
        path = route->cells;
    }
    return true;
}

// Turns the miner to a cell and waits for him to act on it: he walks to the middle of his own
// cell, pushes towards the target for ten frames, then lets go. True is returned only while he is
// in the Action state.
bool Autopilot::FaceAndWait(glm::ivec2 cell) {
    Player* miner = Player::Instance();
    // A new cell starts the sequence over; the same one carries on, as this is called every frame.
    if (!facing || facing->cell != cell) facing = Facing{cell};
    glm::vec2 at = Flat(miner->GetTransform().Position());
    glm::vec2 centre = CellCentre(MinerCell());
    glm::vec2 towards = CellCentre(cell) - at;
    if (facing->pushFrames < 10) {
        // Into the middle of the cell first, then a short push towards what it faces.
        glm::vec2 off = centre - at;
        glm::vec2 direction = facing->pushFrames == 0 && glm::length(off) > 0.3f ? off : towards;
        // Frames on the way to the middle do not count. Once the push has begun it goes on, even
        // if it carries him more than 0.3 off the middle again.
        if (glm::length(off) <= 0.3f || facing->pushFrames > 0) ++facing->pushFrames;
        // Normalizing a vector of no length would give no valid direction, hence the fixed one.
        Stick(glm::length(direction) > 1e-4f ? glm::normalize(direction) : glm::vec2(0.f, 1.f));
        activity = Activity::Walking;
        return false;
    }
    Stick(std::nullopt);
    if (facing->stillSince < 0.0) facing->stillSince = Now();
    if (miner->CurrentState() == Player::State::Action) {
        // Renewed while he works, so the wait below is measured from the last action and not from
        // the moment he let go.
        facing->stillSince = Now();
        activity = Activity::Mining;
        return true;
    }
    activity = Activity::Waiting;
    if (Now() - facing->stillSince > 1.5) {
        // Three times it goes back and pushes again after 1.5 seconds without action; the fourth
        // time it gives up, so a cell that does not respond costs a little over six seconds.
        if (++facing->attempts >= 4) {
            Drop("nothing happened when it stood facing it");
            return false;
        }
        facing->pushFrames = 0;
        facing->stillSince = -1.0;
    }
    return false;
}

void Autopilot::Execute() {
    Player* miner = Player::Instance();
    if (Now() - task.since > 90.0) {
        Drop("took longer than a minute and a half");
        return;
    }
    // Asked before any walking, since an offer can show before the miner is at his place.
    if (task.job == Job::Act && HandlePopups()) return;
    // Inactive loot has been picked up or is gone. Either way the task ends without being marked
    // as failed.
    if (task.job == Job::Collect && !task.target->ActiveInHierarchy()) {
        task = {};
        return;
    }
    // The block is gone, which is how a digging task succeeds.
    if (task.job == Job::Mine && task.face && !BlockAt(*task.face)) {
        task = {};
        facing.reset();
        return;
    }
    glm::ivec2 here = MinerCell();
    if (here != task.stand) {
        if (!Route()) {
            Drop("no way there");
            return;
        }
        glm::ivec2 next = path.front();
        if (Block* block = BlockAt(next)) {
            if (!Breakable(*block)) {
                // The route was made when this block looked breakable or was not there. Clearing
                // it makes the next frame search again with the present costs.
                path.clear();
                return;
            }
            // A block on the way is dug from the cell before it. When it breaks, BlockAt finds
            // nothing and the walk goes on along the same route.
            FaceAndWait(next);
            return;
        }
        facing.reset();
        glm::vec2 at = Flat(miner->GetTransform().Position());
        glm::vec2 d = CellCentre(next) - at;
        if (glm::length(d) > 1e-3f) Stick(glm::normalize(d));
        activity = Activity::Walking;
        // Pushing against something on the floor: that step is closed, go round.
        if (Now() - walkCheckTime > 0.6) {
            // Less than 0.1 in 0.6 seconds, though he may move, means he is pushing against
            // something the grid does not show. The step is closed in this direction and the task
            // stays, so Route looks for another way; SetTask opens such steps again later.
            if (glm::length(at - walkCheckAt) < 0.1f && walkCheckTime > 0.0 && miner->CanMove()) {
                blockedSteps.insert(Key(here) * 31u + Key(next));
                path.clear();
            }
            walkCheckAt = at;
            walkCheckTime = Now();
        }
        return;
    }
    switch (task.job) {
    case Job::Mine:
    case Job::Act:
        if (task.face) {
            // An offer that did not come: the store gave out its content, or the price is unknown.
            if (task.job == Job::Act && facing && facing->stillSince >= 0.0 &&
                Now() - facing->stillSince > 1.0 && miner->CurrentState() != Player::State::Action) {
                // An Act ends after one second without action, before the 1.5 seconds at which
                // FaceAndWait would push again. Its retries are therefore mostly for digging, and
                // an offer that does not come costs little time.
                if (task.target) visited.insert(task.target->Name());
                task = {};
                facing.reset();
                Stick(std::nullopt);
                return;
            }
            FaceAndWait(*task.face);
        }
        return;
    case Job::Collect:
    case Job::Stand: {
        glm::vec2 at = Flat(miner->GetTransform().Position());
        glm::vec2 d = CellCentre(task.stand) - at;
        if (glm::length(d) > 0.25f) {
            Stick(glm::normalize(d));
            activity = Activity::Walking;
            return;
        }
        Stick(std::nullopt);
        activity = Activity::Waiting;
        // Stamped once, on the first frame in place; the waits below run from it.
        if (task.arrived < 0.0) task.arrived = Now();
        if (task.what == "dump") {
            if (miner->Bag().Capacity() == 0) {
                task = {};
            } else if (Now() - task.arrived > 1.5) {
                // The dump empties the bag as the miner walks in, and again when it fills there;
                // what came in after the unload and leaves it short of full waits for the next
                // visit, so he walks out and in again.
                const std::vector<float> costs = CostsFromMiner();
                std::optional<glm::ivec2> out;
                for (int r = 2; r <= 3 && !out; ++r)
                    for (glm::ivec2 step :
                         {glm::ivec2(0, -r), glm::ivec2(-r, 0), glm::ivec2(r, 0), glm::ivec2(0, r)})
                        if (!out && Walkable(task.stand + step) && CostTo(task.stand + step, costs) >= 0.f)
                            out = task.stand + step;
                // The errand goes by "explore" because that ends on arrival. With something still
                // in the bag, Plan can then choose the dump again, and he walks in anew.
                if (!out || !SetTask(Job::Stand, *out, std::nullopt, nullptr, "explore", costs)) task = {};
            }
        } else if (task.what == "explore" || task.job == Job::Collect) {
            task = {};
        } else if (task.what == "portal") {
            // The question comes after a second in the level end; step out and in again if not.
            if (Now() - task.arrived > 8.0) Drop("the portal did not ask");
        } else if (Now() - task.arrived > 4.0) {
            // A shop that did not open, a battle spot that did not start.
            if (task.target) visited.insert(task.target->Name());
            // Not a Drop: nothing goes into the list of stuck places and no cell is marked as
            // failed, so a shop gets another try when the inventory changes.
            task = {};
        }
        return;
    }
    case Job::None:
        return;
    }
}

} // namespace Orvane::Autoplay
