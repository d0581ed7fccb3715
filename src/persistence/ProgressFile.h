#pragma once

#include "persistence/BlockData.h"
#include "persistence/CurrencyData.h"
#include "persistence/GunSaveData.h"
#include "persistence/ISaveFile.h"
#include "persistence/PlayerData.h"
#include "persistence/Vector2IntSrl.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvane {

// The root of the progress file. Sub-records are shared, not owned: Clone and the owners that
// hand out or keep them refer to the same objects.
class ProgressFile final : public ISaveFile {
public:
    static constexpr int32_t FormatVersion = 5;

    // The build index of the level scene to resume.
    int32_t MapName = 1;
    bool IsPortalActive = false;
    int32_t TutorialStep = 0;
    std::shared_ptr<Orvane::PlayerData> PlayerData = std::make_shared<Orvane::PlayerData>();
    std::shared_ptr<GunSaveData> GunData = std::make_shared<GunSaveData>();
    // In the grid's scene-object order.
    std::vector<std::shared_ptr<BlockData>> LevelBlocks;
    std::shared_ptr<Orvane::CurrencyData> CurrencyData = std::make_shared<Orvane::CurrencyData>();
    // In the grid's free-cell order.
    std::vector<Vector2IntSrl> FreeCells;

    ProgressFile() = default;
    ProgressFile(int32_t mapName, int32_t tutorialStep, bool isPortalActive,
                 std::shared_ptr<Orvane::PlayerData> playerData, std::shared_ptr<GunSaveData> gunData,
                 std::vector<std::shared_ptr<BlockData>> levelBlocks,
                 std::shared_ptr<Orvane::CurrencyData> currencyData, std::vector<Vector2IntSrl> freeCells);

    int32_t GlobalVersion() const override { return FormatVersion; }
    int32_t Version() const override { return version; }
    // Only readers of files and writers of other formats set it; the game never does.
    void SetVersion(int32_t value) { version = value; }
    void Clone(const ISaveFile& clone) override;
    // Progress of another format is never taken over.
    bool Resolve(const ISaveFile&) override { return false; }
    // No saved blocks and no free cells: the level has not been played yet.
    bool Empty() const { return LevelBlocks.empty() && FreeCells.empty(); }

private:
    int32_t version = FormatVersion;
};

} // namespace Orvane
