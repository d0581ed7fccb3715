/*
 * Runs a battle from the change to state 1 until the return to state 0. StartWaves resets the
 * counters and starts a sequence that builds all enemies inactive, a chunk per frame; only then
 * does the battle clock in OnUpdate run and switch the waves on one after another. Drops are
 * tracked as they spawn, because the result decides whether they fly to the miner or are disposed
 * of. Won and Lost share the `ending` flag, so one battle ends once, and both stop the waves,
 * change the state and walk the miner off the cannon.
 */
#include "battle/WaveManager.h"

#include "analytics/AnalyticsEvents.h"
#include "audio/Haptic.h"
#include "battle/Gun.h"
#include "battle/MobMover.h"
#include "core/Developer.h"
#include "core/TutorialSteps.h"
#include "core/Utils.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "platform/animation/Animator.h"
#include "platform/base/ClassState.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/AnimatorAnchor.h"
#include "player/Player.h"

#include <chrono>
#include <fmt/format.h>

namespace Orvane::Cannon {

using namespace Platform;

// Until a wall and a range are set, these values switch off the limits in Mob: the wall is too far
// to matter, and a reversed range is not clamped to.
float WaveManager::WallZPos = 1e9f;
glm::vec2 WaveManager::XRange{1.f, -1.f};
static Platform::ClassState wallReset{[] {
    WaveManager::WallZPos = 1e9f;
    WaveManager::XRange = {1.f, -1.f};
}};

void WaveManager::OnEnable() {
    // Removing first keeps a single subscription however often the object is enabled.
    Game::onGameStateChanged.Remove(this, &WaveManager::OnGameStateChanged);
    Game::onGameStateChanged.Add(this, &WaveManager::OnGameStateChanged);
    if (redWall) WallZPos = redWall->GetTransform().Position().z;
}

void WaveManager::OnStart() {
    float x = spawnOrigin ? spawnOrigin->GetTransform().Position().x : 0.f;
    // Turns the offsets into world X for Mob::OnStart: an origin at 4 with offsets -3 to 3 gives 1
    // to 7.
    XRange = {x + xRange.x, x + xRange.y};
}

void WaveManager::OnDisable() {
    Game::onGameStateChanged.Remove(this, &WaveManager::OnGameStateChanged);
    CurrencyFactory::onPickupSpawned.Remove(this, &WaveManager::OnPickupSpawned);
}

void WaveManager::OnGameStateChanged(Game&, int index, Game::GameState&) {
    if (index != 1) return;
    StartWaves();
    Analytics::AnalyticsEvents::SendBattleStart(Gun::Instance() ? Gun::Instance()->CurrentGun() : 0);
}

void WaveManager::StartWaves() {
    if (waveConfigs.empty()) {
        Log::Error("The wave manager has no wave configurations!");
        return;
    }
    // A real battle is never the same twice, but a headless run replays its own clock.
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(Application::Headless() ? static_cast<int>(Time::FrameCount())
                                         : static_cast<int>(ticks & 0xffffffffu));
    CurrencyFactory::onPickupSpawned.Remove(this, &WaveManager::OnPickupSpawned);
    CurrencyFactory::onPickupSpawned.Add(this, &WaveManager::OnPickupSpawned);
    time = InitialTime;
    currentConfig = waveConfigs.at(static_cast<size_t>(configIndex));
    waveIndex = 0;
    ending = false;
    outcome = Outcome::None;
    haul.fill(0);
    // Clears enemies left from an earlier battle before new ones are built.
    Flush();
    population = StartSequence(PopulateMobs());
}

void WaveManager::StopWaves() {
    CurrencyFactory::onPickupSpawned.Remove(this, &WaveManager::OnPickupSpawned);
    // A population still under way would otherwise go on adding enemies after the flush.
    if (population) StopSequence(population);
    started = false;
    Flush();
}

int32_t WaveManager::AllMobsCount() const {
    return currentConfig ? currentConfig->AllMobsCount() : 0;
}

Sequence WaveManager::PopulateMobs() {
    int32_t allMobs = AllMobsCount();
    if (allMobs <= 0) {
        started = true;
        co_return;
    }
    // With 25 enemies and chunks of 10, say, this is 2: passes 0, 1 and 2 make 10, 10 and 5, and
    // the next pass finishes.
    int32_t chunks = allMobs / SpawnChunkCount;
    std::vector<std::vector<CurrencyValue>> rewards = currentConfig->Rewards();
    const std::vector<Wave>& waves = currentConfig->Waves();
    float minZ = zPoint ? zPoint->GetTransform().Position().z : -1e9f;
    glm::vec3 origin = spawnOrigin ? spawnOrigin->GetTransform().Position() : GetTransform().Position();
    // `count` runs over the whole battle, `mobIndex` within a wave, and `waveMobIndex` names the
    // wave. For waves of 3 and 2 enemies, count 3 is enemy 0 of wave 1.
    int32_t count = 0, mobIndex = 0, waveMobIndex = 0;
    mobDatas.reserve(static_cast<size_t>(allMobs));
    for (int32_t c = 0;; ++c) {
        if (c > chunks || count >= allMobs) {
            started = true;
            // The mover needs its buffers first: enabling an enemy fires OnActivate, which reports
            // its index to the mover.
            SendMobData();
            EnableMobs(0);
            co_return;
        }
        for (int32_t made = 0; made < SpawnChunkCount; ++made) {
            const Wave& wave = waves[static_cast<size_t>(waveMobIndex)];
            glm::vec3 position = wave.Pattern().GetPoint(mobIndex, wave.MobsCount(), origin, xRange);
            SceneObject& object = Instantiate(Utils::RandomElement(wave.MobTemplates()), position);
            // Stays off until EnableMobs reaches its wave.
            object.SetActive(false);
            if (Mob* mob = object.GetComponent<Mob>()) {
                // The same number picks the reward below, since Rewards lists enemies in creation
                // order.
                mob->Index = count;
                mob->OnDestroyed = [mover = Ref<MobMover>(mobMover)](int32_t i) {
                    if (mover) mover->MobDestroyed(i);
                };
                mob->OnActivate = [mover = Ref<MobMover>(mobMover)](int32_t i) {
                    if (mover) mover->MobActivated(i);
                };
                mob->Score = rewards[static_cast<size_t>(count)];
                mob->waveManager = this;
                mob->MinZ = minZ;
                mobDatas.emplace_back(mob, waveMobIndex);
            }
            ++count;
            ++mobIndex;
            // Leaves before the wave advances; otherwise the last enemy would push `waveMobIndex`
            // past the final wave and the next round would read beyond the list.
            if (count >= allMobs) break;
            if (mobIndex >= wave.MobsCount()) {
                mobIndex = 0;
                ++waveMobIndex;
            }
        }
        co_await Wait::NextFrame{};
    }
}

void WaveManager::OnUpdate() {
    // The clock stands still while enemies are being built, so loading takes nothing from the
    // first wave's time.
    if (!started || !currentConfig) return;
    time += Time::DeltaTime();
    const std::vector<Wave>& waves = currentConfig->Waves();
    int32_t waveCount = static_cast<int32_t>(waves.size());
    // Moves on by time alone, even if enemies of the current wave still live. After the last wave
    // ends the index equals the wave count, and EnableMobs then matches nobody.
    if (waveIndex < waveCount && time >= waves[static_cast<size_t>(waveIndex)].EndTime()) {
        ++waveIndex;
        EnableMobs(waveIndex);
    }
    CountHaul();
    // The last enemy of the last wave gone decides the battle at once; the player then reads the
    // result on the field and goes back when ready, or when the battle's own time is over.
    if (outcome == Outcome::None && waveIndex >= waveCount - 1 && ActiveMobs() <= 0) {
        outcome = Outcome::Won;
        ++decided;
    }
    // The developer's Tab wins at once: the field is cleared and the result shows as after a fight.
    if (outcome == Outcome::None && Developer::Enabled && Input::GetKeyDown(Key::Tab)) {
        Flush();
        outcome = Outcome::Won;
        ++decided;
    }
    // If the last wave ends at 60 and the grace were 5, a battle won at 45 would go home by itself
    // at 65. ReturnToMine does it sooner.
    if (outcome == Outcome::Won && time >= waves.back().EndTime() + WinGrace) Won();
}

void WaveManager::CountHaul() {
    // Counted afresh each time, so pickups that are gone or no longer lying drop out of the total.
    haul.fill(0);
    for (const Ref<CurrencyPickup>& pickup : currencyPickups)
        if (const CurrencyPickup* p = pickup.Get(); p && p->Lying())
            if (int c = static_cast<int>(p->CurrencyType()); c >= 0 && c < static_cast<int>(haul.size()))
                ++haul[static_cast<size_t>(c)];
}

int32_t WaveManager::WaveCount() const {
    return currentConfig ? static_cast<int32_t>(currentConfig->Waves().size()) : 0;
}

float WaveManager::NextWaveIn() const {
    // The last wave has no successor and gives 0. With a wave ending at 20 and the clock at 12.5,
    // the answer is 7.5.
    if (!currentConfig || waveIndex >= WaveCount() - 1) return 0.f;
    return currentConfig->Waves()[static_cast<size_t>(waveIndex)].EndTime() - time;
}

int32_t WaveManager::EnemiesLeft() const {
    int32_t left = 0;
    for (const MobData& data : mobDatas)
        if (Mob* mob = data.GetMob();
            mob && !mob->Dead() && (mob->Owner().ActiveSelf() || data.WaveIndex > waveIndex))
            ++left;
    return left + Mob::ChildrenCount();
}

void WaveManager::ReturnToMine() {
    if (started && outcome == Outcome::Won) Won();
}

void WaveManager::EnableMobs(int32_t wave) {
    for (MobData& data : mobDatas)
        if (data.WaveIndex >= wave)
            if (Mob* mob = data.GetMob()) mob->Owner().SetActive(data.WaveIndex == wave);
}

int32_t WaveManager::ActiveMobs() const {
    int32_t active = 0;
    for (const MobData& data : mobDatas)
        if (Mob* mob = data.GetMob(); mob && mob->Owner().ActiveSelf()) ++active;
    return active + Mob::ChildrenCount();
}

void WaveManager::Flush() {
    for (auto it = mobDatas.rbegin(); it != mobDatas.rend(); ++it)
        if (Mob* mob = it->GetMob()) Destroy(mob->Owner());
    mobDatas.clear();
}

void WaveManager::SendMobData() {
    if (mobMover) mobMover->ReceiveData(mobDatas);
}

void WaveManager::OnPickupSpawned(CurrencyPickup& pickup) {
    currencyPickups.emplace_back(pickup);
    // Drops stay out of the save while the battle is undecided; Won and Lost both turn saving back
    // on.
    pickup.SetSaveable(false);
}

glm::vec3 WaveManager::SeatPosition() const {
    // Falls back from the seat to the first child of the state's playable, then to the playable
    // itself, then to this object.
    if (seat) return seat->GetTransform().Position();
    IPlayable* playable = Game::Instance() ? Game::CurrentGameState().Playable() : nullptr;
    if (!playable) return GetTransform().Position();
    Transform& cannon = playable->GetTransform();
    return cannon.ChildCount() > 0 ? cannon.GetChild(0).Position() : cannon.Position();
}

void WaveManager::TakeLateDrops() {
    // An enemy's share comes out over several frames; the units of a killing blow that ends the
    // battle belong to it all the same.
    if (CurrencyFactory* factory = CurrencyFactory::Instance(true)) factory->FinishSpawns();
}

void WaveManager::Won() {
    if (ending) return;
    ending = true;
    // Must come before StopWaves, which unsubscribes from new pickups, and before CountHaul, so
    // that the late units are tracked and counted.
    TakeLateDrops();
    loseCounter = 0;
    CountHaul();
    // A battle still running, won from outside the fight.
    if (outcome != Outcome::Won) {
        outcome = Outcome::Won;
        ++decided;
    }
    // Three configurations play as 0, 1, 2 and then 2 again. A loss leaves the index alone, so the
    // same battle is repeated.
    if (configIndex + 1 < static_cast<int32_t>(waveConfigs.size())) ++configIndex;
    StopWaves();
    // Read before the state changes, because the fallback asks the current state for its playable.
    glm::vec3 startPos = SeatPosition();
    Game::ChangeGameState(0);
    StartSequence(MovePlayerOut(startPos, startPos + glm::vec3(0.f, 0.f, -2.f), true));
    TutorialSteps::Complete(TutorialSteps::BattleWonStep);
    if (Gun::Instance()) Gun::Instance()->EnhancementBought = false;
    // The field lies beyond the mine, where the miner cannot walk: the kept drops fly home into
    // the inventory, as an unloaded bag does.
    Player* miner = Player::Instance();
    for (Ref<CurrencyPickup>& pickup : currencyPickups)
        if (CurrencyPickup* p = pickup.Get(); p && p->Lying()) {
            p->SetSaveable(true);
            if (miner) p->Deliver(miner->ReceivePoint(), miner->Inventory());
        }
    // The kept drops are the player's now; a later loss must not take them back.
    currencyPickups.clear();
    SendAnalytics(true);
}

void WaveManager::Lost() {
    // Two enemies over the line in one frame lose one battle.
    if (ending || !started) return;
    ending = true;
    TakeLateDrops();
    // Counts losses since the last win, which sets it back to 0; the analytics call sends it with
    // the result.
    ++loseCounter;
    CountHaul();
    outcome = Outcome::Lost;
    ++decided;
    StopWaves();
    glm::vec3 startPos = SeatPosition();
    Game::ChangeGameState(0);
    StartSequence(MovePlayerOut(startPos, startPos + glm::vec3(0.f, 0.f, -2.25f), false));
    for (Ref<CurrencyPickup>& pickup : currencyPickups)
        if (CurrencyPickup* p = pickup.Get()) {
            // Disposed pickups go back to the pool for later drops, which are saved again.
            p->SetSaveable(true);
            p->Dispose();
        }
    Haptic::Vibrate(40, 40, IosImpact::Medium);
    currencyPickups.clear();
    SendAnalytics(false);
}

void WaveManager::SendAnalytics(bool won) {
    Analytics::AnalyticsEvents::SendBattleEnd(won, loseCounter);
}

Sequence WaveManager::MovePlayerOut(glm::vec3 startPos, glm::vec3 newPos, bool won) {
    Player* miner = Player::Instance();
    if (!miner) co_return;
    // The player may be gone after any wait, so this reference is tested again each time the
    // sequence resumes.
    Ref<Player> keep(miner);
    float timer = Time::Now() + 0.5f;
    if (!won)
        if (AnimatorAnchor* anchor = miner->GetAnimatorAnchor())
            if (Animator* animator = anchor->GetAnimator()) animator->SetTrigger("GetUp");
    miner->SetCanMove(false);
    while (keep && Time::Now() < timer) {
        // Maps the half second to 0 through 1: with 0.2 seconds left, k is 1 - 0.4 = 0.6.
        float k = Mathf::Clamp01(1.f - (timer - Time::Now()) * 2.f);
        keep->GetTransform().SetPosition(startPos + (newPos - startPos) * k);
        co_await Wait::NextFrame{};
    }
    if (!keep) co_return;
    // The last frame of the loop usually stops short of k = 1, so the end position is set exactly.
    keep->GetTransform().SetPosition(newPos);
    // After a loss the miner gets up first.
    if (!won) co_await Wait::Seconds{2.4f};
    if (keep) keep->SetCanMove(true);
}

void from_json(const Json& j, WaveManager& manager) {
    // Without this key the existing list stays; with it, the list is replaced.
    if (auto configs = j.find("waveConfigs"); configs != j.end()) {
        manager.waveConfigs.clear();
        for (const auto& name : *configs) {
            auto config = Resources::Load<WaveConfig>(name.get<std::string>());
            // An unknown name stops the load, so the list holds no null configuration for
            // StartWaves to pick.
            if (!config)
                throw DataError(
                    fmt::format("waveConfigs: no wave configuration \"{}\"", name.get<std::string>()));
            manager.waveConfigs.push_back(config);
        }
    }
    Read(j, "redWall", manager.redWall);
    Read(j, "spawnOrigin", manager.spawnOrigin);
    Read(j, "zPoint", manager.zPoint);
    Read(j, "seat", manager.seat);
    Read(j, "xRange", manager.xRange);
    Read(j, "mobMover", manager.mobMover);
    Read(j, "configIndex", manager.configIndex);
}

} // namespace Orvane::Cannon
