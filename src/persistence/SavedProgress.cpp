#include "persistence/SavedProgress.h"

namespace Orvane {

// Progress files come with the save manager; until then every launch is a fresh progress.
int SavedProgress::MapName() {
    return 1;
}

} // namespace Orvane
