#include "ui/ConvertionDisplay.h"

#include "core/Strings.h"
#include "platform/scene/SceneReferences.h"
#include "ui/CurrencyIcons.h"

#include <cstdint>
#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, ConvertionDisplay& display) {
    from_json(j, static_cast<BlockDisplay&>(display));
    Read(j, "icon", display.icon);
    Read(j, "fill", display.fill);
    Read(j, "eta", display.eta);
    Read(j, "clock", display.clock);
    Read(j, "quantity", display.quantity);
}

void ConvertionDisplay::Set(Block& block, const std::any& data) {
    if (!initialized)
        if (auto* currency = std::any_cast<Currency>(&data))
            if (Image* i = icon.Get()) i->sprite = CurrencyIcons::SpriteName(*currency);
    BlockDisplay::Set(block, data);
}

void ConvertionDisplay::OnUpdate() {
    Block* block = owner.Get();
    if (!initialized || !block) return;
    if (Image* f = fill.Get()) f->SetFillAmount(block->ConvertionETANormalized());
    if (Platform::Text* t = eta.Get()) t->text = fmt::format("{:.0f}", block->ConvertionETA());
    if (Image* c = clock.Get()) c->SetFillAmount(1.f - block->ConvertionETANormalized());
    if (Platform::Text* q = quantity.Get()) {
        // What the running conversion will give: the whole batches paid in, not the units, which
        // read wrong for any input that takes more than one unit a batch.
        const Exchange& exchange = block->GetExchange();
        int64_t output = static_cast<int64_t>(exchange.Batches()) * exchange.ExchangeResult();
        q->text = Strings::Format("block.times", output);
    }
}

} // namespace Orvane
