/*
 * Switches its object off once the grid has a free cell at or around it, at start or on a later
 * change.
 */
#include "world/Marker.h"

#include "platform/scene/SceneObject.h"
#include "world/Grid.h"

namespace Orvane {

void Marker::OnEnable() {
    Grid::onGridChanged.Add(this, &Marker::OnGridChanged);
}

void Marker::OnDisable() {
    Grid::onGridChanged.Remove(this, &Marker::OnGridChanged);
}

void Marker::OnStart() {
    gridPos = Grid::GridPosFromWorld(GetTransform().Position());
    // Cells opened before the first frame may raise no later event, so the current state is
    // checked now.
    if (Grid::Instance()) OnGridChanged(*Grid::Instance());
}

void Marker::OnGridChanged(Grid& sender) {
    bool opened = sender.FreeCellContains(gridPos);
    for (glm::ivec2 cell : Grid::GetNeighboursPosesSquare(gridPos))
        opened = opened || sender.FreeCellContains(cell);
    if (opened) Owner().SetActive(false);
}

} // namespace Orvane
