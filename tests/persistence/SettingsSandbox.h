#pragma once

#include "persistence/SaveLoad.h"
#include "persistence/Settings.h"
#include "platform/resources/Resources.h"

#include <filesystem>
#include <system_error>

namespace Orvane::Testing {

// Inside a test world: a resource folder without a mixer, so that the settings apply the volume to
// the listener; the settings are read again from the world's fresh record on first use.
class SettingsSandbox {
public:
    explicit SettingsSandbox(const std::filesystem::path& dataDir)
        : previousRoot(Platform::Resources::Root()), dir(dataDir / "resources") {
        std::filesystem::create_directories(dir);
        Platform::Resources::SetRoot(dir);
        Settings::Unload();
    }
    ~SettingsSandbox() {
        SaveLoad::Flush();
        Settings::Unload();
        Platform::Resources::SetRoot(previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

private:
    std::filesystem::path previousRoot;
    std::filesystem::path dir;
};

} // namespace Orvane::Testing
