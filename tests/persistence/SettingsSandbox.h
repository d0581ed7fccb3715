#pragma once

#include "persistence/SaveLoad.h"
#include "persistence/Settings.h"
#include "platform/engine/Application.h"
#include "platform/resources/Resources.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Orvane::Testing {

// A fresh data folder, a default settings record and a resource folder without a mixer, for tests
// that read or change the settings; the settings are read again from the record on first use.
class SettingsSandbox {
public:
    SettingsSandbox()
        : previousRoot(Platform::Resources::Root()), previousDataDir(Platform::Storage::DataDir()),
          dir(std::filesystem::temp_directory_path() /
              ("orvane-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++count))) {
        std::filesystem::create_directories(dir / "resources");
        Platform::Resources::SetRoot(dir / "resources");
        Platform::Storage::SetDataDir(dir.string());
        SaveLoad::SetSettingsData(std::make_shared<SettingsFile>());
        Settings::Unload();
    }
    ~SettingsSandbox() {
        SaveLoad::Flush();
        Settings::Unload();
        SaveLoad::SetSettingsData(std::make_shared<SettingsFile>());
        Platform::Resources::SetRoot(previousRoot);
        Platform::Storage::SetDataDir(previousDataDir);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    const std::filesystem::path& Dir() const { return dir; }

private:
    static inline std::atomic<int> count{0};
    std::filesystem::path previousRoot;
    std::string previousDataDir;
    std::filesystem::path dir;
};

} // namespace Orvane::Testing
