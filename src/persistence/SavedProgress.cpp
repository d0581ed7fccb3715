/*
 * Reads the level's build index from the in-memory progress record.
 */
#include "persistence/SavedProgress.h"

#include "persistence/SaveLoad.h"

namespace Orvane {

int SavedProgress::MapName() {
    return SaveLoad::ProgressData()->MapName;
}

} // namespace Orvane
