#pragma once

namespace Orvane {

// The cannon battle: the cannon and its types, the shots, the enemies, the battlefield with its
// walls and wave manager, the battle start spot, the upgrade point, and their sounds.
void RegisterBattleTemplates();

} // namespace Orvane
