/*
 * Copies settings between save objects, taking the version number from whatever save it is given.
 */
#include "persistence/SettingsFile.h"

#include <utility>

namespace Orvane {

SettingsFile::SettingsFile(bool sounds, bool vibration, std::string langCode)
    : Sounds(sounds), Vibration(vibration), LangCode(std::move(langCode)) {}

void SettingsFile::Clone(const ISaveFile& clone) {
    version = clone.Version();
    const auto* source = dynamic_cast<const SettingsFile*>(&clone);
    // A save of another class gives only its version; copying from itself changes nothing.
    if (!source || source == this) return;
    Sounds = source->Sounds;
    Vibration = source->Vibration;
    LangCode = source->LangCode;
}

bool SettingsFile::Resolve(const ISaveFile& old) {
    Clone(old);
    return true;
}

} // namespace Orvane
