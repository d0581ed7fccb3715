#pragma once

namespace Orvane {

// Paints the pictures of the catalogue ("Pickaxe1"…, "Bag1"…, "Gun1"…, "Skin1"…) and the shop
// windows' own icons: the lock, the level-up arrow, the tutorial's pointer and the close cross.
void RegisterShopSprites();

} // namespace Orvane
