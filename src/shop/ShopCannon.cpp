#include "shop/ShopCannon.h"

#include "persistence/GunSaveData.h"
#include "persistence/SaveLoad.h"

#include <memory>

namespace Orvane {

namespace {
GunSaveData& Record() {
    auto& progress = SaveLoad::ProgressData();
    if (!progress->GunData) progress->GunData = std::make_shared<GunSaveData>();
    return *progress->GunData;
}
bool Inside(int32_t index, const GunSaveData& data) {
    return index >= 0 && static_cast<size_t>(index) < data.BoughtGuns.size();
}
} // namespace

bool ShopCannon::Bought(int32_t index) {
    GunSaveData& data = Record();
    return Inside(index, data) && data.BoughtGuns[static_cast<size_t>(index)];
}

void ShopCannon::SetBought(int32_t index) {
    GunSaveData& data = Record();
    if (Inside(index, data)) data.BoughtGuns[static_cast<size_t>(index)] = true;
}

int32_t ShopCannon::CurrentGun() {
    return Record().SelectedGun;
}

void ShopCannon::SetCurrentGun(int32_t index) {
    Record().SelectedGun = index;
}

int32_t ShopCannon::UpgradeLevel() {
    return Record().UpgradeLevel;
}

} // namespace Orvane
