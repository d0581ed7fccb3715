#pragma once

#include "persistence/ISaveFile.h"

#include <cstdint>
#include <string>

namespace Orvane {

// The root of the settings file.
class SettingsFile final : public ISaveFile {
public:
    static constexpr int32_t FormatVersion = 1;

    bool Sounds = true;
    bool Vibration = true;
    std::string LangCode = "en";

    SettingsFile() = default;
    SettingsFile(bool sounds, bool vibration, std::string langCode);

    int32_t GlobalVersion() const override { return FormatVersion; }
    int32_t Version() const override { return version; }
    // Only readers of files and writers of other formats set it; the game never does.
    void SetVersion(int32_t value) { version = value; }
    void Clone(const ISaveFile& clone) override;
    // Settings of another format are taken over whole, their version number included.
    bool Resolve(const ISaveFile& old) override;

private:
    int32_t version = FormatVersion;
};

} // namespace Orvane
