/*
 * Turns the inherited click hook into an event, so code can react without deriving its own button.
 */
#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/ui/Selectable.h"

namespace Orvane::Platform {

class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

void from_json(const Json& j, Button& button);

} // namespace Orvane::Platform
