#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/ui/Selectable.h"

namespace Orvane::Platform {

// An on/off switch; a click flips it.
class Toggle : public Selectable {
public:
    // Raised with the new state whenever it changes through SetIsOn or a click.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    // Sets the state without raising onValueChanged (showing a loaded setting).
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

protected:
    void OnClick() override { SetIsOn(!isOn); }

private:
    bool isOn = true;
};

void from_json(const Json& j, Toggle& toggle);

} // namespace Orvane::Platform
