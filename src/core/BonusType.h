/*
 * The numbers index the bonus catalogue and appear in data files.
 */
#pragma once

#include <cstdint>

namespace Orvane {

enum class BonusType : int32_t { Bomb = 0, Magnet = 1, Strength = 2, Speed = 3, Dexterity = 4, Shield = 5 };

} // namespace Orvane
