#pragma once

#include "core/SceneSingleton.h"
#include "persistence/BlockData.h"
#include "persistence/Vector2IntSrl.h"

#include <memory>
#include <vector>

namespace Orvane {

// The mine of a level as the save manager sees it: the records of its blocks and its free cells,
// the restore of both, and the end of the level. The level's grid claims the place while enabled.
class ISavedGrid : public SceneSingleton<ISavedGrid> {
public:
    virtual ~ISavedGrid() = default;

    // The records of the blocks as they stand now.
    virtual std::vector<std::shared_ptr<BlockData>> BlockRecords() const = 0;
    virtual std::vector<Vector2IntSrl> FreeCellRecords() const = 0;
    virtual void Load(const std::vector<std::shared_ptr<BlockData>>& blockData,
                      const std::vector<Vector2IntSrl>& cells) = 0;
    // From here on the scene's teardown frees no cell, places nothing and raises nothing.
    virtual void SceneReload() = 0;
};

} // namespace Orvane
