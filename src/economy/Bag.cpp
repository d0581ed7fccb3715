/*
 * Keeps carried units as a flat list, one entry per unit, so counting, removing and saving are all
 * walks over that list. Add and Subtract report their changes through onChanged, while Set fills
 * the list silently for loading. Overflow leaves through the current currency spawner instead of
 * being stored.
 */
#include "economy/Bag.h"

#include "analytics/AnalyticsEvents.h"
#include "core/IHud.h"
#include "economy/ICurrencySpawner.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

int32_t Bag::GetCurrency(Currency currency) const {
    return static_cast<int32_t>(std::count(currencies.begin(), currencies.end(), currency));
}

bool Bag::Add(CurrencyValue value) {
    if (Full()) return false;
    // Room is checked before each unit. With a limit of 3 and 2 held, adding 3 stores one, spawns
    // two and returns false; listeners still receive the full value of 3.
    for (int32_t stored = 0; stored < value.Count(); ++stored) {
        if (Full()) {
            glm::vec3 feet = holder ? holder->GetTransform().Position() : glm::vec3(0.f);
            if (ICurrencySpawner* spawner = ICurrencySpawner::Current())
                spawner->SpawnCurrencyCount({value.Currency(), value.Count() - stored}, feet, nullptr,
                                            nullptr);
            onChanged.Invoke(*this, value);
            return false;
        }
        currencies.push_back(value.Currency());
    }
    onChanged.Invoke(*this, value);
    if (value.Count() > 0)
        if (IHud* hud = IHud::Instance()) hud->PlayCountSound();
    if (value.Currency() == Currency::Core) Analytics::AnalyticsEvents::SendCorePurchase();
    return true;
}

int32_t Bag::Subtract(CurrencyValue value) {
    int32_t removed = 0;
    // Going from the back takes the newest first, and erasing there leaves the lower indices still
    // to be visited unchanged. Asking for 3 coins when 2 are held returns 1.
    for (auto i = currencies.size(); i-- > 0 && removed < value.Count();)
        if (currencies[i] == value.Currency()) {
            currencies.erase(currencies.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    onChanged.Invoke(*this, value);
    return value.Count() - removed;
}

void Bag::Empty() {
    // Must be read before the clear, which would lose the answer.
    bool hadCore = GetCurrency(Currency::Core) > 0;
    currencies.clear();
    if (hadCore) Add({Currency::Core, 1});
    // Tells listeners even when no core was held; with one, Add has already notified them once.
    onChanged.Invoke(*this, {Currency::Coins, 0});
}

std::vector<int32_t> Bag::ToArray() const {
    std::vector<int32_t> out;
    out.reserve(currencies.size());
    for (Currency c : currencies)
        out.push_back(static_cast<int32_t>(c));
    return out;
}

void Bag::Set(const std::vector<int32_t>& data) {
    for (int32_t c : data) {
        // A unit of no real currency could never be shown, unloaded or spent.
        if (c < static_cast<int32_t>(Currency::Coins) || c > static_cast<int32_t>(Currency::Stone)) {
            Log::Error("The saved bag holds a unit of unknown currency {}; it is left out", c);
            continue;
        }
        currencies.push_back(static_cast<Currency>(c));
    }
}

std::string Bag::ToString() const {
    std::string out;
    for (Currency c : currencies) {
        out += CurrencyName(c);
        out += "  ";
    }
    return out;
}

} // namespace Orvane
