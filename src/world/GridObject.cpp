/*
 * Names a grid piece by its cell, gives it a repeatable size and turn, and reports to its grid
 * when it is disabled.
 */
#include "world/GridObject.h"

#include "platform/base/Random.h"
#include "platform/scene/Transform.h"
#include "world/Grid.h"

#include <charconv>

namespace Orvane {

using namespace Platform;

void GridObject::Init(Grid& owner, glm::ivec2 cell) {
    grid = &owner;
    gridPos = cell;
    // Written by hand: a mine's generation names every piece, and the formatter's set-up dwarfs this.
    char x[12], y[12];
    // Twelve characters hold the longest value, "-2147483648" with 11; to_chars writes no
    // terminator, so the end pointers bound the text.
    char* xEnd = std::to_chars(x, x + sizeof x, cell.x).ptr;
    char* yEnd = std::to_chars(y, y + sizeof y, cell.y).ptr;
    id.clear();
    if (!uid.empty()) {
        id += uid;
        id += ':';
    }
    id.append(x, xEnd);
    id += ':';
    id.append(y, yEnd);
    if (!randomSizeY && !randomRot) return;
    // Cell (3, 4) with level seed 69 seeds 76. The height is drawn before the turn; swapping them
    // would change existing levels.
    Random::Seed(Grid::CellSeed(cell, owner.levelSeed));
    if (randomSizeY) GetTransform().SetLocalScale({1.f, Random::Range(sizeRange.x, sizeRange.y), 1.f});
    if (randomRot) GetTransform().SetEulerAngles({0.f, static_cast<float>(Random::Range(0, 4) * 90), 0.f});
}

void GridObject::OnDisable() {
    // Before Init there is no grid to tell.
    if (Grid* owner = grid.Get()) owner->ObjectDestroyed(*this);
}

void from_json(const Json& j, GridObject& object) {
    Read(j, "uid", object.uid);
    Read(j, "randomRot", object.randomRot);
    Read(j, "randomSizeY", object.randomSizeY);
    Read(j, "sizeRange", object.sizeRange);
    Read(j, "dontFreeCell", object.dontFreeCell);
    Read(j, "important", object.important);
}

} // namespace Orvane
