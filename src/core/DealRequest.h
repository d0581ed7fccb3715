#pragma once

#include "core/PopupRequest.h"

#include <string>

namespace Orvane {

// An offer whose output is a picture and a description rather than a resource.
class DealRequest : public PopupRequest {
public:
    // Sprite name.
    std::string Icon;
    std::string DealDescription;

    DealRequest(Platform::SceneObject* owner, std::vector<Currency> inCurrency, std::vector<int32_t> inAmount,
                std::vector<bool> interactable, std::string icon, std::string dealDescription,
                std::function<void()> action)
        : PopupRequest(owner, std::move(inCurrency), std::move(inAmount), std::move(interactable),
                       std::move(action)),
          Icon(std::move(icon)), DealDescription(std::move(dealDescription)) {}
};

} // namespace Orvane
