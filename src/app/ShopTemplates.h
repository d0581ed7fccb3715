#pragma once

namespace Orvane {

// The shop windows the HUD carries ("PlayerShopWindow", "BagShopWindow", "GunShopWindow",
// "SkinShopWindow"), the shop zones of the mine ("PickaxeShop", "BagShop", "GunShop",
// "SkinShop") and the pictures of everything the catalogue sells.
void RegisterShopTemplates();

} // namespace Orvane
