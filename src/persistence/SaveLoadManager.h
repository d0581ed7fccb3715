#pragma once

#include "persistence/GunSaveData.h"
#include "persistence/PlayerData.h"
#include "persistence/ProgressFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvane {

class ISaveable;

// The one object per level that turns the live level into a progress record and back: it
// restores the level on its first frame, saves every minute (spread over four frames), saves at
// once when the app loses focus or quits, and moves the game on to the next level.
//
// The miner and the cannon are the playables of the game-state table (mining first, battle
// second); the tutorial, the portal and the pickups are reached through SaveHooks.
// A part the level lacks keeps what the progress record holds for it.
class SaveLoadManager : public Platform::Component {
public:
    // After every block's and exchange's set-up and the tutorial's, before the grid's generation.
    static constexpr int ExecutionOrder = 0;
    // Seconds of game time between periodic saves.
    static constexpr float SaveDelay = 60.f;
    // Frames an immediate save waits after the previous one.
    static constexpr int64_t SaveFrameGuard = 60;
    // Seconds between leaving a level and loading the next.
    static constexpr float NextSceneDelay = 0.5f;

    // The live manager; else one found in the scene; else a new object "SaveLoadManager".
    static SaveLoadManager& Instance();
    static SaveLoadManager* Current() { return instance.Get(); }

    // While true no save of any kind is made.
    bool Stop() const { return stop; }
    void SetStop(bool value) { stop = value; }
    bool Saving() const { return saving; }
    float SaveTimestamp() const { return saveTimestamp; }

    // Applies the in-memory progress record to the level.
    void Load();
    // Starts a spread-out save unless one is running or saving is stopped.
    void Save();
    // Collects and encodes the record in this frame, for the background writer, unless the
    // previous immediate save was fewer than 60 frames ago.
    void SaveNow();
    // Saves the next level's start (the miner with an empty inventory, nothing of this level),
    // reports the jump, fades out and loads the next scene half a second later.
    void MoveNextLevel();
    // Throws the progress away and starts again from the start-up scene.
    void ResetSaves();
    // The level's restore has run: what it would save now is the level's own state.
    bool Restored() const { return restored; }
    // Starts again from the start-up scene with the progress record as it now is (an imported one), saving
    // nothing of this level on the way out.
    void StartAgain();

    // The whole record of the level as it is now.
    std::shared_ptr<ProgressFile> Collect() const;
    // The tutorial's step, or the saved one in a level without a tutorial.
    static int32_t TutorialStep();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocusChanged(bool focused) override;
    void OnQuit() override;

private:
    Platform::Sequence SaveSequence();
    Platform::Sequence NextSceneSequence(int index);
    void SaveImmediately();
    // Stops the spread-out save that is between its frames, if any; it writes nothing.
    void AbandonSpreadSave();
    // Only a level whose restore has run is saved: before it, the level holds defaults that
    // would overwrite the record it is about to take in.
    bool MaySave() const { return restored && !stop; }

    ISaveable* Miner() const;
    ISaveable* Cannon() const;
    std::shared_ptr<PlayerData> MinerData() const;
    std::shared_ptr<GunSaveData> CannonData() const;
    static bool PortalActive();
    static std::shared_ptr<Orvane::CurrencyData> PickupData();
    std::vector<std::shared_ptr<BlockData>> BlockRecords() const;
    static std::vector<Vector2IntSrl> FreeCellRecords();
    static void RestorePickups(const Orvane::CurrencyData& pickups);

    static Platform::Ref<SaveLoadManager> instance;

    bool stop = false;
    bool saving = false;
    bool restored = false;
    int64_t saveFramestamp = -1;
    float saveTimestamp = SaveDelay;
    Platform::SequenceHandle saveSequence;
};

} // namespace Orvane
