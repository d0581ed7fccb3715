/*
 * Builds a progress record from its parts and copies one record into another. Both pass on shared
 * pointers, so a sub-record edited through one holder changes for the others too.
 */
#include "persistence/ProgressFile.h"

#include <utility>

namespace Orvane {

ProgressFile::ProgressFile(int32_t mapName, int32_t tutorialStep, bool isPortalActive,
                           std::shared_ptr<Orvane::PlayerData> playerData,
                           std::shared_ptr<GunSaveData> gunData,
                           std::vector<std::shared_ptr<BlockData>> levelBlocks,
                           std::shared_ptr<Orvane::CurrencyData> currencyData,
                           std::vector<Vector2IntSrl> freeCells)
    : MapName(mapName), IsPortalActive(isPortalActive), TutorialStep(tutorialStep),
      PlayerData(std::move(playerData)), GunData(std::move(gunData)), LevelBlocks(std::move(levelBlocks)),
      CurrencyData(std::move(currencyData)), FreeCells(std::move(freeCells)) {}

void ProgressFile::Clone(const ISaveFile& clone) {
    // Taken before the type check, so a source of another type still passes on its version.
    version = clone.Version();
    const auto* source = dynamic_cast<const ProgressFile*>(&clone);
    if (!source || source == this) return;
    MapName = source->MapName;
    IsPortalActive = source->IsPortalActive;
    TutorialStep = source->TutorialStep;
    PlayerData = source->PlayerData;
    GunData = source->GunData;
    // Copies the list but shares its blocks: adding an entry later affects one record, editing a
    // block affects both.
    LevelBlocks = source->LevelBlocks;
    CurrencyData = source->CurrencyData;
    FreeCells = source->FreeCells;
}

} // namespace Orvane
