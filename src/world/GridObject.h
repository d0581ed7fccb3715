#pragma once

#include "persistence/ISaveable.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {

class Grid;

// Anything standing on a cell of the mine grid: it knows its grid, its cell and its save
// identifier, and tells the grid when it stops being active.
class GridObject : public Platform::Component, public ISaveable {
public:
    // The scene identifier of a hand-placed object; empty for placed ones.
    std::string uid;
    // Turned by a random multiple of 90 degrees when placed.
    bool randomRot = false;
    // Height scaled randomly within sizeRange when placed.
    bool randomSizeY = false;
    glm::vec2 sizeRange{0.9f, 1.3f};
    // The cell stays closed when this block breaks.
    bool dontFreeCell = false;
    // The grid's reveal step never replaces this object.
    bool important = true;

    const std::string& UID() const { return uid; }
    bool DontFreeCell() const { return dontFreeCell; }
    bool Important() const { return important; }
    const std::string& ID() const { return id; }
    glm::ivec2 GridPos() const { return gridPos; }
    Grid* GetGrid() const { return grid.Get(); }

    // Binds the object to its grid and cell: the save identifier, and the random size and turn,
    // which depend on the cell and the level's seed only.
    virtual void Init(Grid& grid, glm::ivec2 gridPos);
    void Load(const std::shared_ptr<ISaveData>& /*data*/) override {}
    std::shared_ptr<ISaveData> GetData() override { return nullptr; }

protected:
    void OnDisable() override;

private:
    friend class Grid;
    Platform::Ref<Grid> grid;
    glm::ivec2 gridPos{0};
    std::string id;
    // The grid's bookkeeping: one (order stamp, cell key) per time it was registered.
    std::vector<std::pair<uint64_t, uint64_t>> registrations;
};

void from_json(const Platform::Json& j, GridObject& object);

} // namespace Orvane
