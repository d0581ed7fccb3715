/*
 * Writes the string table's text for a key into its object's Text when the key is set, on enabling
 * and on a language change.
 */
#include "ui/LocalizedText.h"

#include "core/Strings.h"
#include "platform/scene/SceneObject.h"

namespace Orvane {

void LocalizedText::SetKey(std::string value) {
    key = std::move(value);
    Apply();
}

void LocalizedText::OnEnable() {
    Apply();
    Strings::onLanguageChanged.Add(this, &LocalizedText::Apply);
}

void LocalizedText::OnDisable() {
    Strings::onLanguageChanged.Remove(this, &LocalizedText::Apply);
}

void LocalizedText::Apply() {
    // Without a key the label keeps its text.
    if (key.empty()) return;
    if (Platform::Text* text = Owner().GetComponent<Platform::Text>()) text->text = Strings::Get(key);
}

} // namespace Orvane
