#pragma once

#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace Orvane {

class Grid;

// A hint or sign placed in the unexplored rock. It goes away for good once a cell on it or next
// to it (diagonals included) has been opened.
class Marker : public Platform::Component {
public:
    // After the grid's generation, so that the cells a saved game restored count on the first frame.
    static constexpr int ExecutionOrder = 110;

    // The cell it stands on, taken from its position on its first frame.
    glm::ivec2 gridPos{0};

    void OnGridChanged(Grid& sender);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};

} // namespace Orvane
