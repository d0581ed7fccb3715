#include "persistence/SaveLoadManager.h"

#include "analytics/AnalyticsEvents.h"
#include "core/Game.h"
#include "core/IHud.h"
#include "core/MessageRequest.h"
#include "core/SavedValue.h"
#include "core/Strings.h"
#include "core/Utils.h"
#include "persistence/ISaveable.h"
#include "persistence/ISavedGrid.h"
#include "persistence/SaveHooks.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveTransfer.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/FileExchange.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Orvane {

using namespace Platform;

Ref<SaveLoadManager> SaveLoadManager::instance;

namespace {

// The playable of one row of the game-state table: 0 the miner, 1 the cannon.
SceneObject* Playable(size_t state) {
    if (!Game::Instance() || Game::Instance()->gameStates.size() <= state) return nullptr;
    return Game::Instance()->gameStates[state].playable.Get();
}

bool IsCurrency(int32_t value) {
    return value >= static_cast<int32_t>(Currency::Coins) && value <= static_cast<int32_t>(Currency::Stone);
}

// A record from another writer may break what the miner relies on: an inventory shorter than
// the four currencies, carried units of no currency, counts below nothing or so large that the next
// coin overflows them. Mended here, with a line each, so the miner never reads past its inventory,
// the bag never holds a unit it cannot show and no count wraps. The record itself is not changed.
std::shared_ptr<PlayerData> Sound(const std::shared_ptr<PlayerData>& data) {
    if (!data) return data;
    auto mended = std::make_shared<PlayerData>(*data);
    if (data->Inventory.size() < PlayerData::InventorySize) {
        Log::Error("The saved inventory holds {} entries instead of {}; the missing ones start at 0",
                   data->Inventory.size(), PlayerData::InventorySize);
        mended->Inventory.resize(PlayerData::InventorySize, 0);
    }
    for (int32_t& count : mended->Inventory)
        count = SavedValue::Count("inventory count", count);
    if (std::any_of(data->Bag.begin(), data->Bag.end(), [](int32_t c) { return !IsCurrency(c); })) {
        Log::Error("The saved bag holds units of no known currency; they are left out");
        std::erase_if(mended->Bag, [](int32_t c) { return !IsCurrency(c); });
    }
    return mended;
}

} // namespace

SaveLoadManager& SaveLoadManager::Instance() {
    if (!instance) instance = FindObjectOfType<SaveLoadManager>();
    if (!instance) {
        SceneObject& object = CreateObject("SaveLoadManager");
        instance = &object.AddComponent<SaveLoadManager>();
    }
    return *instance;
}

void SaveLoadManager::OnEnable() {
    if (!instance || instance == this) {
        instance = this;
        return;
    }
    DestroyNow(Owner());
}

void SaveLoadManager::OnDisable() {
    if (instance == this) instance = nullptr;
}

void SaveLoadManager::OnStart() {
    stop = false;
    if (SaveLoad::ProgressData()->Empty() && SaveHooks::setTutorialStep) SaveHooks::setTutorialStep(0);
    Load();
    restored = true;
}

void SaveLoadManager::Load() {
    const std::shared_ptr<ProgressFile> record = SaveLoad::ProgressData();
    if (ISaveable* miner = Miner()) miner->Load(Sound(record->PlayerData));
    if (ISaveable* cannon = Cannon()) cannon->Load(record->GunData);
    if (ISavedGrid* grid = ISavedGrid::Instance();
        grid && !record->LevelBlocks.empty() && !record->FreeCells.empty())
        grid->Load(record->LevelBlocks, record->FreeCells);
    // A step past the last one is a finished tutorial; one below the first, or so large that the next step
    // overflows, is none.
    if (SaveHooks::setTutorialStep)
        SaveHooks::setTutorialStep(SavedValue::Count("tutorial step", record->TutorialStep));
    if (SaveHooks::validateTutorialActions) SaveHooks::validateTutorialActions();
    if (record->CurrencyData) RestorePickups(*record->CurrencyData);
    if (SaveHooks::setPortalActive) SaveHooks::setPortalActive(record->IsPortalActive);
}

void SaveLoadManager::RestorePickups(const Orvane::CurrencyData& pickups) {
    if (!SaveHooks::spawnPickup) return;
    const size_t count = std::min(pickups.Poses.size(), pickups.Currencies.size());
    if (pickups.Poses.size() != pickups.Currencies.size())
        Log::Error("The saved pickups have {} positions and {} kinds; only the first {} are restored",
                   pickups.Poses.size(), pickups.Currencies.size(), count);
    int unknown = 0;
    int astray = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsCurrency(static_cast<int32_t>(pickups.Currencies[i]))) {
            ++unknown;
            continue;
        }
        const glm::vec3 at = static_cast<glm::vec3>(pickups.Poses[i]);
        if (!SavedValue::Place(at.x) || !SavedValue::Place(at.y) || !SavedValue::Place(at.z)) {
            ++astray;
            continue;
        }
        SaveHooks::spawnPickup(pickups.Currencies[i], at);
    }
    if (unknown) Log::Error("{} saved pickups of no known currency are left out", unknown);
    if (astray)
        Log::Error(
            "{} saved pickups lie at no place of a level (not a number, or too far); they are left out",
            astray);
}

void SaveLoadManager::OnUpdate() {
    // A save that failed is told on the level's HUD, at the same frame in every run of a script.
    if (IHud* ui = IHud::Instance())
        if (std::optional<std::string> message = SaveLoad::NextMessage())
            ui->ShowMessage(MessageRequest(std::move(*message), Strings::Get("common.ok"), ""));
    // A progress file the player dropped on the window or picked in the page.
    if (std::optional<FileExchange::Given> file = FileExchange::Take()) {
        SaveTransfer::Outcome outcome = SaveTransfer::Import(*file);
        Log::Info("{}", outcome.message);
        // An import starts the game again from it: the next level's HUD says so.
        if (outcome.imported) {
            SaveLoad::Tell(std::move(outcome.message));
            return;
        }
        if (IHud* ui = IHud::Instance())
            ui->ShowMessage(MessageRequest(std::move(outcome.message), Strings::Get("common.ok"), ""));
    }
    if (saveTimestamp > 0.f)
        saveTimestamp -= Time::DeltaTime();
    else
        Save();
}

void SaveLoadManager::Save() {
    if (!MaySave() || saving) return;
    saving = true;
    saveTimestamp = SaveDelay;
    saveSequence = StartSequence(SaveSequence());
}

Sequence SaveLoadManager::SaveSequence() {
    // The work is spread so that no frame of play carries all of it; only the last step writes.
    std::shared_ptr<PlayerData> player = MinerData();
    co_await Wait::NextFrame{};
    std::shared_ptr<GunSaveData> gun = CannonData();
    co_await Wait::NextFrame{};
    std::vector<Vector2IntSrl> cells = FreeCellRecords();
    std::vector<std::shared_ptr<BlockData>> blocks = BlockRecords();
    co_await Wait::NextFrame{};
    // Leaving the level stops this sequence; should a step still run after it, the level it
    // collected is gone and its record would replace the next level's.
    if (stop) {
        saving = false;
        co_return;
    }
    auto record = std::make_shared<ProgressFile>(
        Utils::SceneManagement::GetActiveSceneIndex(), TutorialStep(), PortalActive(), std::move(player),
        std::move(gun), std::move(blocks), PickupData(), std::move(cells));
    SaveLoad::SaveProgress(std::move(record));
    saving = false;
}

void SaveLoadManager::SaveNow() {
    if (!MaySave()) return;
    if (Time::FrameCount() - saveFramestamp < SaveFrameGuard) return;
    SaveImmediately();
}

void SaveLoadManager::AbandonSpreadSave() {
    if (saveSequence) StopSequence(saveSequence);
    saveSequence = {};
    saving = false;
}

void SaveLoadManager::SaveImmediately() {
    AbandonSpreadSave();
    saveFramestamp = Time::FrameCount();
    SaveLoad::SaveProgress(Collect());
    saving = false;
}

std::shared_ptr<ProgressFile> SaveLoadManager::Collect() const {
    return std::make_shared<ProgressFile>(Utils::SceneManagement::GetActiveSceneIndex(), TutorialStep(),
                                          PortalActive(), MinerData(), CannonData(), BlockRecords(),
                                          PickupData(), FreeCellRecords());
}

void SaveLoadManager::OnFocusChanged(bool focused) {
    if (!focused) SaveNow();
}

void SaveLoadManager::OnQuit() {
    // The frame guard keeps quick focus flaps from writing twice; quitting is the last chance
    // to keep what happened since the previous save, so it always writes.
    if (MaySave()) SaveImmediately();
}

void SaveLoadManager::MoveNextLevel() {
    // A periodic save between its frames would finish after this and write the level being
    // left over the record that points at the next one.
    AbandonSpreadSave();
    std::shared_ptr<PlayerData> player = MinerData();
    player->Inventory = std::vector<int32_t>(PlayerData::InventorySize, 0);
    int target = Utils::SceneManagement::GetActiveSceneIndex() + 1;
    Utils::SceneManagement::ValidateBuildIndex(target);
    std::shared_ptr<GunSaveData> gun = CannonData();
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(
        target, TutorialStep(), false, player, gun, std::vector<std::shared_ptr<BlockData>>{},
        std::make_shared<Orvane::CurrencyData>(), std::vector<Vector2IntSrl>{}));
    Analytics::AnalyticsEvents::Send(Analytics::AnalyticsEvents::JumptoLVL,
                                     {{std::string(Analytics::Keys::BC), player->BlocksDestroyed},
                                      {std::string(Analytics::Keys::Plvl), player->PickaxeLevel},
                                      {std::string(Analytics::Keys::Clvl), gun->UpgradeLevel}});
    // Nothing may overwrite the next level's record before the scene changes.
    stop = true;
    if (ISavedGrid* grid = ISavedGrid::Instance()) grid->SceneReload();
    if (ISaveable* miner = Miner()) miner->LeavingLevel();
    if (IHud* ui = IHud::Instance()) ui->Fade();
    StartSequence(NextSceneSequence(target));
}

Sequence SaveLoadManager::NextSceneSequence(int index) {
    co_await Wait::Seconds{NextSceneDelay};
    Utils::SceneManagement::Load(index);
}

void SaveLoadManager::StartAgain() {
    AbandonSpreadSave();
    stop = true;
    if (ISavedGrid* grid = ISavedGrid::Instance()) grid->SceneReload();
    Utils::SceneManagement::Load(0);
}

void SaveLoadManager::ResetSaves() {
    SaveLoad::DeleteProgress();
    stop = true;
    DestroyNow(Owner());
    if (ISavedGrid* grid = ISavedGrid::Instance()) grid->SceneReload();
    Utils::SceneManagement::Load(0);
}

ISaveable* SaveLoadManager::Miner() const {
    SceneObject* miner = Playable(0);
    return miner ? miner->GetComponent<ISaveable>() : nullptr;
}

ISaveable* SaveLoadManager::Cannon() const {
    SceneObject* cannon = Playable(1);
    return cannon ? cannon->GetComponent<ISaveable>() : nullptr;
}

// Without a miner (or the cannon) in the level, the record carries on what it held, as a copy:
// the caller may change it, and the in-memory record must not change with it.
std::shared_ptr<PlayerData> SaveLoadManager::MinerData() const {
    if (ISaveable* miner = Miner())
        if (auto data = std::dynamic_pointer_cast<PlayerData>(miner->GetData())) return data;
    const auto& kept = SaveLoad::ProgressData()->PlayerData;
    return std::make_shared<PlayerData>(kept ? *kept : PlayerData{});
}

std::shared_ptr<GunSaveData> SaveLoadManager::CannonData() const {
    if (ISaveable* cannon = Cannon())
        if (auto data = std::dynamic_pointer_cast<GunSaveData>(cannon->GetData())) return data;
    const auto& kept = SaveLoad::ProgressData()->GunData;
    return std::make_shared<GunSaveData>(kept ? *kept : GunSaveData{});
}

int32_t SaveLoadManager::TutorialStep() {
    return SaveHooks::tutorialStep ? SaveHooks::tutorialStep() : SaveLoad::ProgressData()->TutorialStep;
}

bool SaveLoadManager::PortalActive() {
    return SaveHooks::portalActive ? SaveHooks::portalActive() : SaveLoad::ProgressData()->IsPortalActive;
}

std::shared_ptr<CurrencyData> SaveLoadManager::PickupData() {
    if (SaveHooks::currencyData)
        if (auto data = SaveHooks::currencyData()) return data;
    const auto& kept = SaveLoad::ProgressData()->CurrencyData;
    return kept ? kept : std::make_shared<Orvane::CurrencyData>();
}

std::vector<std::shared_ptr<BlockData>> SaveLoadManager::BlockRecords() const {
    ISavedGrid* grid = ISavedGrid::Instance();
    return grid ? grid->BlockRecords() : SaveLoad::ProgressData()->LevelBlocks;
}

std::vector<Vector2IntSrl> SaveLoadManager::FreeCellRecords() {
    ISavedGrid* grid = ISavedGrid::Instance();
    return grid ? grid->FreeCellRecords() : SaveLoad::ProgressData()->FreeCells;
}

} // namespace Orvane
