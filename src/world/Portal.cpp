/*
 * Turns the miner's action into a purchase offer and, once accepted, into an open portal. DoAction
 * builds the request and keeps its popup; the request's callback later opens the portal and takes
 * the price; StopAction withdraws the offer. While the portal is open, no new offer is made.
 */
#include "world/Portal.h"

#include "core/DealRequest.h"
#include "core/IHud.h"
#include "economy/Bag.h"
#include "economy/IMiner.h"
#include "world/IInteractor.h"

namespace Orvane {

using namespace Platform;

void Portal::OnEnable() {
    SetInstance(this);
}

void Portal::OnDisable() {
    Release(this);
}

void Portal::SetIsPortalActive(bool value) {
    if (isPortalActive == value) return;
    isPortalActive = value;
    if (SceneObject* open = activePortal.Get()) open->SetActive(value);
}

bool Portal::DoAction(IInteractor& interactor) {
    if (IMiner::ReceivingResources() > 0 || isPortalActive) return false;
    if (IPopup* shown = currentPopup.Get(); shown && shown->Visible()) return false;
    auto* miner = dynamic_cast<IMiner*>(&interactor);
    IHud* ui = IHud::Instance();
    if (!miner || !ui) return false;
    // Settled when the offer is made and captured by the callback, which does nothing when it is
    // false.
    const bool canAfford = miner->Bag().GetCurrency(Currency::Core) >= CorePrice;
    // The offer may be taken after the miner or the portal has gone: both are reached through Refs.
    Ref<IMiner> payer = miner;
    Ref<Portal> self = this;
    auto request = std::make_shared<DealRequest>(
        &Owner(), std::vector<Currency>{Currency::Core}, std::vector<int32_t>{CorePrice},
        std::vector<bool>{canAfford}, dealIcon, dealDescription, [self, canAfford, payer] {
            Portal* portal = self.Get();
            if (!canAfford || !portal) return;
            portal->SetIsPortalActive(true);
            portal->onComplete.Invoke();
            if (IMiner* p = payer.Get()) p->Bag().Subtract({Currency::Core, CorePrice});
        });
    currentPopup = ui->PopupShow(std::move(request), GetTransform().Position());
    return false;
}

void Portal::StopAction() {
    if (!currentPopup) return;
    // The popup is closed by its owner, the same object DoAction gave the request.
    if (IHud* ui = IHud::Instance()) ui->PopupClose(&Owner());
    currentPopup = nullptr;
}

void from_json(const Json& j, Portal& portal) {
    if (j.contains("priority")) {
        // Read as an int first: in a uint8_t, 256 or -1 would wrap to 0 or 255 and pass the range
        // test.
        int priority = j.at("priority").get<int>();
        if (priority < 0 || priority > 255)
            throw Json::type_error::create(302, "priority: expected 0..255", &j);
        portal.priority = static_cast<uint8_t>(priority);
    }
    Read(j, "activePortal", portal.activePortal);
    Read(j, "dealIcon", portal.dealIcon);
    Read(j, "dealDescription", portal.dealDescription);
    Read(j, "onComplete", portal.onComplete);
}

} // namespace Orvane
