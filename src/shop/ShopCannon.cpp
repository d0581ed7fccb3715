#include "shop/ShopCannon.h"

#include "battle/Gun.h"
#include "persistence/GunSaveData.h"
#include "persistence/SaveLoad.h"

#include <memory>

namespace Orvane {

using Cannon::Gun;

namespace {
// A level without a cannon keeps the cannon's state in the progress record, which the save
// manager carries on as it is.
GunSaveData& Record() {
    auto& progress = SaveLoad::ProgressData();
    if (!progress->GunData) progress->GunData = std::make_shared<GunSaveData>();
    return *progress->GunData;
}
std::vector<bool>& Owned() {
    return Gun::Instance() ? Gun::Instance()->BoughtGuns : Record().BoughtGuns;
}
bool Inside(int32_t index, const std::vector<bool>& owned) {
    return index >= 0 && static_cast<size_t>(index) < owned.size();
}
} // namespace

bool ShopCannon::Bought(int32_t index) {
    const std::vector<bool>& owned = Owned();
    return Inside(index, owned) && owned[static_cast<size_t>(index)];
}

void ShopCannon::SetBought(int32_t index) {
    std::vector<bool>& owned = Owned();
    if (Inside(index, owned)) owned[static_cast<size_t>(index)] = true;
}

int32_t ShopCannon::CurrentGun() {
    return Gun::Instance() ? Gun::Instance()->CurrentGun() : Record().SelectedGun;
}

void ShopCannon::SetCurrentGun(int32_t index) {
    // The cannon switches its model when the selection changes.
    if (Gun* gun = Gun::Instance())
        gun->SetCurrentGun(index);
    else
        Record().SelectedGun = index;
}

int32_t ShopCannon::UpgradeLevel() {
    return Gun::Instance() ? Gun::Instance()->UpgradeLevel : Record().UpgradeLevel;
}

} // namespace Orvane
