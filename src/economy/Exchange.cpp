/*
 * Keeps an exchange's paid-in counts and deal progress. Add raises the counts, Batches and
 * TakeBatches turn them into whole batches, and InvokeDeal runs the scene events of a deal.
 * CurrentValue runs parallel to inCurrency and is sized by Init or Load; until then Add has no
 * entry to raise. Init zeroes the counts, so it has to come before Load, not after.
 */
#include "economy/Exchange.h"

#include "core/SavedValue.h"
#include "economy/CurrencyJson.h"
#include "persistence/ExchangeData.h"

#include <algorithm>
#include <cstdint>

namespace Orvane {

using namespace Platform;

void Exchange::Init() {
    CurrentValue.assign(inCurrency.size(), 0);
}

bool Exchange::CanConvert() const {
    if (inCurrency.empty() || outCurrency == Currency::None) return false;
    for (size_t i = 0; i < inCurrency.size(); ++i) {
        // An input that asks for nothing would make batches out of nothing, endlessly.
        if (inCurrency[i].Count() <= 0) return false;
        if (i >= CurrentValue.size() || CurrentValue[i] < inCurrency[i].Count()) return false;
    }
    return true;
}

int32_t Exchange::Batches() const {
    if (!CanConvert()) return 0;
    int32_t batches = INT32_MAX;
    // CanConvert has ruled out an empty input list and batch counts of 0, so no divisor is 0 and
    // INT32_MAX never gets out. With 10 and 4 paid in and batches of 3 and 2, this is min(3, 2) =
    // 2.
    for (size_t i = 0; i < inCurrency.size(); ++i)
        batches = std::min(batches, CurrentValue[i] / inCurrency[i].Count());
    return batches;
}

// With 10 and 4 paid in at 3 and 2 a batch, two batches go and 4 and 0 stay. OnChanged is not run
// for a withdrawal.
int32_t Exchange::TakeBatches() {
    int32_t batches = Batches();
    for (size_t i = 0; i < inCurrency.size() && batches > 0; ++i)
        CurrentValue[i] -= batches * inCurrency[i].Count();
    return batches;
}

bool Exchange::Add(CurrencyValue value) {
    for (size_t i = 0; i < inCurrency.size() && i < CurrentValue.size(); ++i)
        if (inCurrency[i].Currency() == value.Currency()) CurrentValue[i] += value.Count();
    Changed();
    return true;
}

void Exchange::AddInCurrency(int32_t count) {
    for (CurrencyValue& input : inCurrency)
        input.SetCount(input.Count() + count);
    Changed();
}

// After the last step DealStep equals the number of steps, so this turns false.
bool Exchange::IsStepPossible() const {
    return DealStep >= 0 && DealStep < static_cast<int32_t>(steps.size()) &&
           !steps[static_cast<size_t>(DealStep)].IsNull();
}

bool Exchange::IsDealNull() const {
    if (useSteps && !IsStepPossible()) return true;
    return onExchange.IsNull();
}

void Exchange::InvokeDeal() {
    if (useSteps && IsStepPossible()) {
        const SceneEvent<>& step = steps[static_cast<size_t>(DealStep)];
        // Moves on before the event runs, so a handler that saves records this step as done.
        ++DealStep;
        step.Invoke();
    }
    onExchange.Invoke();
}

std::shared_ptr<ISaveData> Exchange::GetData() {
    auto data = std::make_shared<ExchangeData>();
    data->DealStep = DealStep;
    data->CurrentValue = CurrentValue;
    data->ConvertionTime = ConvertionTime;
    data->Store = Store;
    return data;
}

void Exchange::Load(const std::shared_ptr<ISaveData>& data) {
    auto saved = std::dynamic_pointer_cast<ExchangeData>(data);
    if (!saved) return;
    DealStep = SavedValue::Count("deal step", saved->DealStep);
    if (useSteps) {
        // Only the step events are replayed, not onExchange. With 3 saved steps and 2 in the
        // scene, both run and the load then stops before the counts.
        for (int32_t i = 0; i < DealStep; ++i) {
            // A saved step past the last one means the record and the scene disagree: the counters
            // keep their contents rather than taking values meant for another configuration.
            if (i >= static_cast<int32_t>(steps.size())) return;
            if (!steps[static_cast<size_t>(i)].IsNull()) steps[static_cast<size_t>(i)].Invoke();
        }
    }
    // The saved counts belong to the inputs of this exchange; a record with another number of them
    // is fitted so that every input keeps a count.
    CurrentValue = saved->CurrentValue;
    // {5, 2} loaded into three inputs becomes {5, 2, 0}; extra entries are dropped.
    CurrentValue.resize(inCurrency.size(), 0);
    for (int32_t& count : CurrentValue)
        count = SavedValue::Count("count of an exchange's input", count);
    ConvertionTime = SavedValue::Amount("conversion time", saved->ConvertionTime, SavedValue::MaxSeconds);
    Store = SavedValue::Count("store", saved->Store);
    // Last, so that a listener sees every restored counter.
    Changed();
}

void from_json(const Json& j, Exchange& exchange) {
    if (j.contains("type")) {
        int type = j.at("type").get<int>();
        if (type != 0 && type != 1) throw Json::type_error::create(302, "type: expected 0 or 1", &j);
        exchange.type = static_cast<Exchange::ExchangeType>(type);
    }
    Read(j, "inCurrency", exchange.inCurrency);
    Read(j, "outCurrency", exchange.outCurrency);
    Read(j, "exchangeResult", exchange.exchangeResult);
    Read(j, "dealDescription", exchange.dealDescription);
    Read(j, "dealIcon", exchange.dealIcon);
    Read(j, "useSteps", exchange.useSteps);
    Read(j, "onExchange", exchange.onExchange);
    Read(j, "steps", exchange.steps);
}

} // namespace Orvane
