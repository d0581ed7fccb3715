/*
 * Describes an analytics event as a name and a short ordered list of keys, held in a fixed array
 * so that definitions can be compile-time constants.
 */
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace Orvane::Analytics {

// The parameter keys of the events.
namespace Keys {
inline constexpr std::string_view BC = "BC";
inline constexpr std::string_view LVL = "LVL";
inline constexpr std::string_view Plvl = "Plvl";
inline constexpr std::string_view Clvl = "Clvl";
inline constexpr std::string_view Blvl = "Blvl";
inline constexpr std::string_view GC = "GC";
inline constexpr std::string_view CT = "CT";
inline constexpr std::string_view Skin = "Skin";
inline constexpr std::string_view BR = "BR";
inline constexpr std::string_view LC = "LC";
inline constexpr std::string_view RequiredPickaxe = "required_pickaxe";
inline constexpr std::string_view Blocks = "blocks";
} // namespace Keys

// An event of the catalogue: its name and its keys in the order they are sent.
class EventDefinition {
public:
    static constexpr size_t MaxKeys = 6;

    // Takes at most MaxKeys keys. A constexpr definition with a seventh does not compile, as a
    // write past the array is no constant expression.
    constexpr EventDefinition(std::string_view name, std::initializer_list<std::string_view> keys)
        : name(name), count(keys.size()) {
        size_t i = 0;
        for (std::string_view key : keys)
            this->keys[i++] = key;
    }

    constexpr std::string_view Name() const { return name; }
    // Covers the first count entries, leaving out the empty views behind them. The span points
    // into this object and must not outlive it.
    constexpr std::span<const std::string_view> Keys() const { return {keys.data(), count}; }

private:
    std::string_view name;
    std::array<std::string_view, MaxKeys> keys{};
    size_t count;
};

} // namespace Orvane::Analytics
