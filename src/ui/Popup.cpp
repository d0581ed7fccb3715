#include "ui/Popup.h"

#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "core/NumberFormat.h"
#include "core/Strings.h"
#include "core/Utils.h"
#include "persistence/Preferences.h"
#include "platform/animation/Tween.h"
#include "platform/base/ClassState.h"
#include "platform/base/Math.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/CurrencyIcons.h"
#include "ui/GameUI.h"
#include "ui/HudClearance.h"
#include "ui/TextFit.h"

#include <cmath>
#include <fmt/format.h>
#include <typeinfo>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, CurrencyEntry& entry) {
    Read(j, "holder", entry.holder);
    Read(j, "amount", entry.amount);
    Read(j, "icon", entry.icon);
}

void from_json(const Json& j, Popup& popup) {
    Read(j, "inEntries", popup.inEntries);
    Read(j, "pricePill", popup.pricePill);
    Read(j, "priceRow", popup.priceRow);
    Read(j, "row", popup.row);
    if (j.contains("outEntry")) {
        if (j.at("outEntry").is_null())
            popup.outEntry.reset();
        else
            popup.outEntry = j.at("outEntry").get<CurrencyEntry>();
    }
}

namespace {
void SetText(const CurrencyEntry& entry, const std::string& text) {
    if (Platform::Text* t = entry.amount.Get()) t->text = text;
}
void SetIcon(const CurrencyEntry& entry, const std::string& sprite) {
    if (Image* i = entry.icon.Get()) i->sprite = sprite;
}
} // namespace

void Popup::Set(std::shared_ptr<PopupRequest> request) {
    currentRequest = std::move(request);
    const PopupRequest& r = *currentRequest;
    for (size_t i = 0; i < inEntries.size(); ++i) {
        const CurrencyEntry& entry = inEntries[i];
        bool shown = i < r.InAmount.size();
        if (SceneObject* holder = entry.holder.Get()) holder->SetActive(shown);
        if (!shown) continue;
        // A request with fewer flags than amounts has nothing to say about the rest: they read as
        // affordable rather than reading past the list.
        const bool payable = i >= r.Interactable.size() || r.Interactable[i];
        const Currency currency = i < r.InCurrency.size() ? r.InCurrency[i] : Currency::None;
        // An amount the miner lacks is struck through as well as coloured; the pickaxe notice's
        // level is a need, not a price, and is only coloured.
        const std::string amount = NumberFormat::Integer(r.InAmount[i]);
        SetText(entry, payable || currency == Currency::None ? amount : "<s>" + amount + "</s>");
        if (Platform::Text* t = entry.amount.Get()) t->color = payable ? Color::White() : ShortColor;
        if (entry.icon) {
            Currency c = i < r.InCurrency.size() ? r.InCurrency[i] : Currency::None;
            SetIcon(entry, CurrencyIcons::SpriteName(c));
        }
    }
    bool payable = true;
    for (size_t i = 0; i < r.InAmount.size() && i < r.Interactable.size(); ++i)
        payable = payable && r.Interactable[i];
    if (Image* pill = pricePill.Get()) pill->color = payable ? PayColor : ShortPillColor;
    if (outEntry) {
        if (auto* convertion = dynamic_cast<const ConvertionRequest*>(&r)) {
            SetText(*outEntry, NumberFormat::Integer(convertion->OutAmount));
            SetIcon(*outEntry, CurrencyIcons::SpriteName(convertion->OutCurrency));
        } else if (auto* deal = dynamic_cast<const DealRequest*>(&r)) {
            SetText(*outEntry, Strings::Get(deal->DealDescription));
            SetIcon(*outEntry, deal->Icon);
        }
    }
    // Each slot as wide as what it now says, then the rows close up over the slots this offer
    // leaves empty, before it is first drawn.
    auto fit = [](const CurrencyEntry& entry) {
        if (Platform::Text* t = entry.amount.Get())
            if (auto* f = t->GetComponent<TextFit>()) f->Fit();
    };
    for (const CurrencyEntry& entry : inEntries)
        fit(entry);
    if (outEntry) fit(*outEntry);
    if (HorizontalLayout* prices = priceRow.Get()) prices->Arrange();
    if (HorizontalLayout* own = row.Get()) own->Arrange();
    // An offer is new the first time its owner makes it in a run.
    if (SceneObject* owner = r.Owner.Get(); owner && pricePill)
        firstShow = OffersSeen().insert(owner->Name() + "/" + typeid(r).name()).second;
    Owner().SetActive(true);
}

std::set<std::string>& Popup::OffersSeen() {
    static std::set<std::string> seen;
    return seen;
}

static ClassState offersSeenReset{[] { Popup::OffersSeen().clear(); }};

void Popup::OnEnable() {
    GetTransform().SetLocalScale(glm::vec3(1.f));
    Tween::PunchScale(GetTransform(), glm::vec3(0.4f), PunchTime, 3, 0.2f);
    // A new offer breathes a few times after its punch, never growing past its size, so it stays
    // whole where it was placed; less motion keeps it still.
    pulseLeft = firstShow && !Preferences::LessMotion() ? PunchTime + FirstPulseTime : 0.f;
    firstShow = false;
}

void Popup::Hide() {
    currentRequest.reset();
    Owner().SetActive(false);
}

void Popup::Click() {
    // The request may be replaced while its action runs, so it is held here.
    std::shared_ptr<PopupRequest> request = currentRequest;
    if (!request) return;
    if (request->Action) request->Action();
    // The close uses the held request's owner, even if the action has put another request in
    // place. Without a GameUI the pop-up just hides itself.
    GameUI* ui = GameUI::Instance();
    if (ui) ui->Click();
    if (ui)
        ui->PopupClose(request->Owner.Get());
    else
        Hide();
}

void Popup::PlaceAt(const glm::vec3& world) {
    Camera* camera = Utils::MainCamera();
    if (!camera) return;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    glm::vec3 p = GetTransform().Position();
    glm::vec2 at(screen.x, screen.y);
    // A block at the screen's edge keeps its offer whole on the usable screen.
    // Its resting size counts, not the punch it shows with, so it does not jitter as it grows.
    if (auto* rect = GetComponent<RectTransform>()) {
        Transform* parent = GetTransform().Parent();
        float scale = parent ? parent->LossyScale().x : 1.f;
        Rect local = rect->LocalRect();
        Rect r{at.x + local.x * scale, at.y + local.y * scale, local.width * scale, local.height * scale};
        Rect safe = Screen::SafeArea();
        auto shift = [](float lo, float hi, float safeLo, float safeHi) {
            if (hi - lo >= safeHi - safeLo || lo < safeLo) return safeLo - lo;
            return hi > safeHi ? safeHi - hi : 0.f;
        };
        glm::vec2 moved(shift(r.XMin(), r.XMax(), safe.XMin(), safe.XMax()),
                        shift(r.YMin(), r.YMax(), safe.YMin(), safe.YMax()));
        // Nor does it lie under the HUD's bands (the top bar, the tutorial's line, the stick), as
        // far as the usable screen keeps it whole.
        r.x += moved.x;
        r.y += moved.y;
        HudClearance::Bands(bands);
        moved += HudClearance::Clearance(r, bands, safe);
        at += moved;
    }
    if (at != glm::vec2(p)) GetTransform().SetPosition({at, p.z});
}

void Popup::Pulse() {
    pulseLeft -= Time::DeltaTime();
    // Counted from the punch's end.
    const float t = FirstPulseTime - pulseLeft;
    if (t < 0.f) return;
    constexpr float Depth = 0.09f, Beats = 3.f;
    const float s = pulseLeft <= 0.f
                        ? 1.f
                        : 1.f - Depth * 0.5f * (1.f - std::cos(2.f * Mathf::Pi * Beats * t / FirstPulseTime));
    GetTransform().SetLocalScale(glm::vec3(s));
}

void Popup::OnAfterUpdate() {
    if (pulseLeft > 0.f) Pulse();
    if (!currentRequest) return;
    SceneObject* owner = currentRequest->Owner.Get();
    if (!owner) return;
    PlaceAt(owner->GetTransform().Position() + Right * currentRequest->XOffset + Up * HeightAboveOwner);
}

} // namespace Orvane
