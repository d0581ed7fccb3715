// The workshop and store side of a block: conversions, offers, the paying-in sequence and the
// stored output.
#include "world/Block.h"

#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "core/IHud.h"
#include "economy/ICurrencySpawner.h"
#include "economy/IInventory.h"
#include "economy/IMiner.h"
#include "platform/engine/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "world/IBlockDisplay.h"
#include "world/IInteractor.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>

namespace Orvane {

using namespace Platform;

namespace {
// int32 sums that stop at the largest count instead of wrapping negative.
int32_t SaturatedAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
int32_t SaturatedMul(int32_t a, int32_t b) {
    int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}
// Seconds between the paid resources setting off and the payment being finished.
constexpr float PaymentSettleTime = 0.3f;
} // namespace

// --- conversion ----------------------------------------------------------------------------------

bool Block::ConvertionStep() {
    bool converting = exchange.CanConvert();
    if (SceneObject* display = convertionDisplay.Get(); display && display->ActiveSelf() != converting)
        display->SetActive(converting);
    if (!converting) {
        exchange.ConvertionTime = 0.f;
        return false;
    }
    if (exchange.ConvertionTime < time) {
        exchange.ConvertionTime += Time::DeltaTime();
        return true;
    }
    exchange.ConvertionTime = 0.f;
    int32_t batches = exchange.TakeBatches();
    SpawnResources(CurrencyValue(exchange.OutCurrency(), SaturatedMul(batches, exchange.ExchangeResult())),
                   DropPoint());
    return true;
}

glm::vec3 Block::DropPoint() const {
    // Workshops and stores stand in the rock, filling their cell: what they give out lands on the
    // miner's side, where it can be picked up, not inside the block.
    glm::vec3 here = GetTransform().Position();
    if (!IMiner::Instance()) return here;
    glm::vec3 toward = IMiner::Instance()->GetTransform().Position() - here;
    toward.y = 0.f;
    float distance = glm::length(toward);
    if (distance < 0.01f) return here;
    return here + toward * (std::min(distance, DropDistance) / distance);
}

// --- offers --------------------------------------------------------------------------------------

bool Block::PopupShown() const {
    // The HUD closes every offer when the miner moves off, without telling the block.
    IPopup* popup = currentPopup.Get();
    if (!popup || !popup->Visible()) return false;
    return popup->CurrentRequest() && popup->CurrentRequest()->Owner.Get() == &Owner();
}

std::function<void()> Block::Confirm(bool affordable, std::vector<int32_t> amounts, IInteractor& interactor) {
    if (!affordable) return [] {};
    // The miner is held by its object, so a tap after it is gone does nothing.
    auto* component = dynamic_cast<Component*>(&interactor);
    Ref<SceneObject> payer = component ? &component->Owner() : nullptr;
    Ref<Block> self = this;
    return [self, payer, amounts = std::move(amounts)] {
        Block* block = self.Get();
        IInteractor* miner = payer ? payer->GetComponent<IInteractor>() : nullptr;
        if (!block || !miner || !block->IsActiveAndEnabled()) return;
        std::vector<Currency> currencies;
        for (const CurrencyValue& input : block->exchange.InCurrency())
            currencies.push_back(input.Currency());
        bool convertion = block->exchange.Type() == Exchange::ExchangeType::Convertion;
        Exchange* receiver = &block->exchange;
        block->StartSequence(block->ExchangeSequence(
            miner->PaymentOrigin(), payer, std::move(currencies), amounts, &block->Owner(),
            convertion ? receiver : nullptr, [self, convertion] {
                Block* b = self.Get();
                if (!b) return;
                if (convertion) b->exchange.ConvertionTime = 0.f;
                b->exchange.InvokeDeal();
                if (IHud* hud = IHud::Instance())
                    hud->PurchaseAt(b->GetTransform().Position() + glm::vec3(0.f, 1.2f, 0.f));
            }));
    };
}

void Block::ShowPopups(IInteractor& interactor) {
    // While a payment is under way its offer would show the old price.
    if (IMiner::ReceivingResources() > 0 || PopupShown() || paying) return;
    IHud* ui = IHud::Instance();
    IInventory* inventory = interactor.PaymentInventory();
    const std::vector<CurrencyValue>& inputs = exchange.InCurrency();
    const bool convertion = exchange.Type() == Exchange::ExchangeType::Convertion;
    if (!ui || (convertion && inputs.empty()) || (!convertion && exchange.IsDealNull())) return;

    std::vector<Currency> currencies;
    std::vector<int32_t> counts;
    std::vector<bool> payable;
    bool canRequest = true;
    int32_t batches = INT32_MAX;
    for (const CurrencyValue& input : inputs) {
        // A conversion input that asks for nothing is broken data: no batch rule can price it.
        if (convertion && input.Count() <= 0) return;
        int32_t have = inventory ? inventory->GetCurrency(input.Currency()) : -1;
        bool enough = have >= input.Count();
        canRequest = canRequest && enough;
        if (convertion) batches = std::min(batches, enough ? have / input.Count() : 0);
        currencies.push_back(input.Currency());
        counts.push_back(input.Count());
        payable.push_back(enough);
    }
    if (batches <= 0) batches = 1;

    std::vector<std::shared_ptr<PopupRequest>> offers;
    auto convertionOffer = [&](int32_t b) {
        std::vector<int32_t> amounts;
        for (int32_t count : counts)
            amounts.push_back(SaturatedMul(count, b));
        auto confirm = Confirm(canRequest, amounts, interactor);
        offers.push_back(std::make_shared<ConvertionRequest>(
            &Owner(), currencies, std::move(amounts), payable, exchange.OutCurrency(),
            SaturatedMul(b, exchange.ExchangeResult()), std::move(confirm)));
    };
    if (convertion) {
        if (batches > 9) convertionOffer(batches / 10);
        convertionOffer(batches);
    } else {
        offers.push_back(std::make_shared<DealRequest>(&Owner(), currencies, counts, payable,
                                                       exchange.DealIcon(), exchange.DealDescription(),
                                                       Confirm(canRequest, counts, interactor)));
    }

    const int n = static_cast<int>(offers.size());
    for (int i = 0; i < n; ++i) {
        PopupRequest& offer = *offers[static_cast<size_t>(i)];
        offer.XOffset = -IPopup::PopupWorldWidth * static_cast<float>(n / 2) +
                        IPopup::PopupWorldWidth * static_cast<float>(i) + (n % 2 == 0 ? 0.5f : 0.f);
        if (IPopup* popup = ui->PopupShow(offers[static_cast<size_t>(i)], GetTransform().Position()))
            currentPopup = popup;
    }
}

Sequence Block::ExchangeSequence(glm::vec3 start, Ref<SceneObject> payer, std::vector<Currency> currency,
                                 std::vector<int32_t> amounts, Ref<SceneObject> end,
                                 ICurrencyReceiver* receiver, std::function<void()> action) {
    const size_t inputs = std::min(currency.size(), amounts.size());
    // The payer is looked up again after the wait: it may have gone meanwhile.
    auto wallet = [&payer]() -> IInventory* {
        IInteractor* miner = payer ? payer->GetComponent<IInteractor>() : nullptr;
        return miner ? miner->PaymentInventory() : nullptr;
    };
    // An inventory that no longer holds the whole price (it changed since the offer was made)
    // pays nothing: a part payment would lose what it took, or run a deal half paid.
    auto affordable = [&] {
        IInventory* sender = wallet();
        for (size_t i = 0; i < inputs; ++i)
            if (!sender || sender->GetCurrency(currency[i]) < amounts[i]) return false;
        return true;
    };
    if (!affordable()) co_return;
    paying = true;
    if (ICurrencySpawner* spawner = ICurrencySpawner::Current())
        for (size_t i = 0; i < inputs; ++i)
            spawner->SpawnCurrencyCount(CurrencyValue(currency[i], amounts[i]), start,
                                        end ? &end->GetTransform() : nullptr, nullptr);
    co_await Wait::Seconds{PaymentSettleTime};
    paying = false;
    if (!affordable()) co_return;
    IInventory* sender = wallet();
    for (size_t i = 0; i < inputs; ++i) {
        CurrencyValue paid(currency[i], amounts[i]);
        sender->Subtract(paid);
        if (receiver) receiver->Add(paid);
    }
    if (action) action();
}

// --- the store -----------------------------------------------------------------------------------

bool Block::Store(Currency currency, int32_t quantity, int32_t& left) {
    left = quantity;
    if (currency == Currency::None || quantity < 1 || currency != exchange.OutCurrency() ||
        (storeLimit > 0 && exchange.Store >= storeLimit))
        return false;
    int32_t taken = quantity;
    if (storeLimit > 0) taken = std::min(quantity, storeLimit - exchange.Store);
    exchange.Store = SaturatedAdd(exchange.Store, taken);
    left = quantity - taken;
    UpdateStoreDisplay();
    return true;
}

void Block::ReleaseStore() {
    if (requiredPickaxe != 0 || exchange.Store <= 0) return;
    CurrencyValue held(exchange.OutCurrency(), exchange.Store);
    exchange.Store = 0;
    SpawnResources(held, DropPoint());
    UpdateStoreDisplay();
}

void Block::UpdateStoreDisplay() {
    // Shown only while something is kept; the display shows what and how much against the limit.
    SceneObject* display = storeDisplay.Get();
    if (!display) return;
    display->SetActive(exchange.Store > 0);
    if (auto* store = display->GetComponent<IBlockDisplay>())
        store->Set(*this, CurrencyValue(exchange.OutCurrency(), exchange.Store));
}

void Block::ChangeStoreLimit(int32_t limit) {
    storeLimit = limit;
    UpdateStoreDisplay();
}

} // namespace Orvane
