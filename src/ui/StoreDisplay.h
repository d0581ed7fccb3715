#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BlockDisplay.h"

namespace Orvane {

// What a store block holds for pick-up, against its limit; blinks red while full.
class StoreDisplay : public BlockDisplay {
public:
    Platform::Ref<Platform::Text> amount;
    Platform::Ref<Platform::Image> icon;
    bool limit = false;

    // `data` carries a CurrencyValue: the output resource and the amount stored.
    void Set(Block& owner, const std::any& data) override;
    void Click() {}

    static Platform::Color BlinkColor(float time);

protected:
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, StoreDisplay& display);

} // namespace Orvane
