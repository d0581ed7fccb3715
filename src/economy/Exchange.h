#pragma once

#include "core/Currency.h"
#include "economy/ICurrencyReceiver.h"
#include "persistence/ISaveable.h"
#include "platform/resources/Json.h"
#include "platform/scene/SceneEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// The rules and counters of a block's workshop or trading post: its inputs and output, what has
// been paid in, the deal steps done, and what is saved. The owning block does the world work.
class Exchange final : public ISaveable, public ICurrencyReceiver {
public:
    enum class ExchangeType : int32_t { Convertion = 0, Deal = 1 };

    ExchangeType type = ExchangeType::Convertion;
    // Per input, a currency and the count one batch needs (for a deal, the price).
    std::vector<CurrencyValue> inCurrency;
    Currency outCurrency = Currency::None;
    int32_t exchangeResult = 1;
    std::string dealDescription;
    // Sprite name.
    std::string dealIcon;
    bool useSteps = false;
    Platform::SceneEvent<> onExchange;
    std::vector<Platform::SceneEvent<>> steps;

    ExchangeType Type() const { return type; }
    const std::vector<CurrencyValue>& InCurrency() const { return inCurrency; }
    Currency OutCurrency() const { return outCurrency; }
    int32_t ExchangeResult() const { return exchangeResult; }
    const std::string& DealDescription() const { return dealDescription; }
    const std::string& DealIcon() const { return dealIcon; }
    bool UseSteps() const { return useSteps; }

    int32_t DealStep = 0;
    // Units paid in and not yet converted, one entry per input.
    std::vector<int32_t> CurrentValue;
    // Seconds accumulated towards the next conversion.
    float ConvertionTime = 0.f;
    // Output units held while the owning block serves as a store.
    int32_t Store = 0;
    // Runs after a pay-in, a price change or a restore, any of which may let a conversion start.
    std::function<void()> OnChanged;

    // Zeroes the paid-in counts, one per input; the block calls it on its first frame.
    void Init();
    bool CanConvert() const;
    // Whole batches paid in: the smallest, over the inputs, of paid-in count / batch count.
    int32_t Batches() const;
    // Takes every whole batch paid in out of the counts; returns how many it took.
    int32_t TakeBatches();
    // Counts the value towards every input of its currency.
    bool Add(CurrencyValue value) override;
    bool Full() const override { return false; }
    // Raises every input's price by `count`.
    void AddInCurrency(int32_t count);
    bool IsStepPossible() const;
    bool IsDealNull() const;
    void InvokeDeal();

    std::shared_ptr<ISaveData> GetData() override;
    // Replays the deal steps already made, then restores the counters.
    void Load(const std::shared_ptr<ISaveData>& data) override;

private:
    void Changed() const {
        if (OnChanged) OnChanged();
    }
};

void from_json(const Platform::Json& j, Exchange& exchange);

} // namespace Orvane
