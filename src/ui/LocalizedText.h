#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orvane {

// A label whose words come from the string tables by key, shown again in the new language the
// moment the player switches (texts the code fills in itself are rewritten by their owners).
class LocalizedText : public Platform::Component {
public:
    const std::string& Key() const { return key; }
    // Binds the label on this object and shows the key's text at once.
    void SetKey(std::string value);

protected:
    // When enabled: shows the text, and follows language changes while enabled.
    void OnEnable() override;
    // When disabled: stops following; the next enable shows the language of the moment.
    void OnDisable() override;

private:
    void Apply();

    std::string key;
};

} // namespace Orvane
