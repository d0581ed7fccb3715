#pragma once

#include "core/PopupRequest.h"

namespace Orvane {

// An offer that turns the inputs into an amount of one resource.
class ConvertionRequest : public PopupRequest {
public:
    Currency OutCurrency;
    int32_t OutAmount;

    ConvertionRequest(Platform::SceneObject* owner, std::vector<Currency> inCurrency,
                      std::vector<int32_t> inAmount, std::vector<bool> interactable, Currency outCurrency,
                      int32_t outAmount, std::function<void()> action)
        : PopupRequest(owner, std::move(inCurrency), std::move(inAmount), std::move(interactable),
                       std::move(action)),
          OutCurrency(outCurrency), OutAmount(outAmount) {}
};

} // namespace Orvane
