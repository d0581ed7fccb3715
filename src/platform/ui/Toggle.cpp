/*
 * Stores a changed state before raising the event, so listeners already read the new one; loading
 * from JSON sets it silently.
 */
#include "platform/ui/Toggle.h"

namespace Orvane::Platform {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    onValueChanged.Invoke(isOn);
}

void from_json(const Json& j, Toggle& toggle) {
    Read(j, "interactable", toggle.interactable);
    if (j.contains("isOn")) toggle.SetIsOnWithoutNotify(j.at("isOn").get<bool>());
}

} // namespace Orvane::Platform
