#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BlockDisplay.h"

namespace Orvane {

// A workshop's progress over its block: the output's icon, a fill for the running conversion,
// the seconds left and how much the paid-in resources will give.
class ConvertionDisplay : public BlockDisplay {
public:
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::Text> eta;
    // The time left swept over a clock's dial, as a share of the running conversion; may be absent.
    Platform::Ref<Platform::Image> clock;
    Platform::Ref<Platform::Text> quantity;

    // `data` carries the output Currency.
    void Set(Block& owner, const std::any& data) override;

protected:
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, ConvertionDisplay& display);

} // namespace Orvane
