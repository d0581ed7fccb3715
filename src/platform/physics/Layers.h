#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// The physics layers of the game, by name; a mask has bit n set for layer n.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int Interaction = 8;
    static constexpr int Entity = 9;

    // -1 for a name that is no layer.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int AllLayers = ~0;
};

} // namespace Orvane::Platform
