#include "persistence/SaveLoad.h"

#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Orvane {

using Platform::AtomicFile;
using Platform::Log;

namespace {

// Lives until the program ends, and its end waits for the last save, so that what was saved at
// quit is on the disk before the process goes.
Platform::BackgroundWriter& Writer() {
    static Platform::BackgroundWriter writer;
    return writer;
}

std::shared_ptr<ProgressFile>& Progress() {
    static std::shared_ptr<ProgressFile> data = std::make_shared<ProgressFile>();
    return data;
}

std::shared_ptr<SettingsFile>& Settings() {
    static std::shared_ptr<SettingsFile> data = std::make_shared<SettingsFile>();
    return data;
}

void Remove(const std::string& path) {
    Writer().Cancel(path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) Log::Error("Cannot delete {}: {}", path, ec.message());
}

// The record is encoded at once: the caller may change it as soon as this returns.
template <class T> void SaveInBackground(const T& record, const std::string& path) {
    try {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        Writer().Write(path, Nrbf::Serialize(record));
    } catch (const std::exception& e) {
        Log::Error("Saving failed, {} keeps its previous content: {}", path, e.what());
    }
}

// Loads one file at start-up and writes the defaults when it was not taken in. A file that
// cannot be read at all is left alone, and so is the in-memory record.
template <class T> void Restore(T& record, const std::string& path) {
    try {
        if (!SaveLoad::Load(record, path)) SaveLoad::Save(record, path);
    } catch (const std::exception& e) {
        Log::Error("{}; starting with the defaults and leaving the file as it is", e.what());
    }
}

} // namespace

const std::shared_ptr<ProgressFile>& SaveLoad::ProgressData() {
    return Progress();
}
void SaveLoad::SetProgressData(std::shared_ptr<ProgressFile> data) {
    Progress() = std::move(data);
}
const std::shared_ptr<SettingsFile>& SaveLoad::SettingsData() {
    return Settings();
}
void SaveLoad::SetSettingsData(std::shared_ptr<SettingsFile> data) {
    Settings() = std::move(data);
}

std::string SaveLoad::DirPath() {
    return Platform::Storage::DataDir() + "/save";
}
std::string SaveLoad::ProgressPath() {
    return DirPath() + "/progress.dat";
}
std::string SaveLoad::SettingsPath() {
    return DirPath() + "/settings.dat";
}

void SaveLoad::Init() {
    std::error_code ec;
    std::filesystem::create_directories(DirPath(), ec);
    if (ec) Log::Error("Cannot create the save folder {}: {}", DirPath(), ec.message());
    Restore(*Progress(), ProgressPath());
    Restore(*Settings(), SettingsPath());
}

template <class T> bool SaveLoad::Load(T& t, const std::string& path) {
    // A save still on its way is what the file is about to hold.
    Writer().Flush();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::vector<uint8_t> bytes = AtomicFile::Read(path);
    std::shared_ptr<T> root;
    try {
        root = Nrbf::Deserialize<T>(bytes);
    } catch (const Nrbf::FormatError& e) {
        // Kept aside so that the defaults written next cannot destroy what may still be rescued.
        const std::string damaged = path + std::string(DamagedSuffix);
        std::filesystem::rename(path, damaged, ec);
        if (ec)
            throw std::runtime_error("cannot keep the damaged save file " + path + " aside: " + ec.message());
        Log::Error("The save file {} is damaged ({}); kept as {}", path, e.what(), damaged);
        return false;
    }
    if (root->Version() == T().GlobalVersion()) {
        t.Clone(*root);
        return true;
    }
    if (!t.Resolve(*root)) Remove(path);
    return false;
}

template <class T> bool SaveLoad::Save(const T& t, const std::string& path) {
    T copy;
    copy.Clone(t);
    try {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        Writer().WriteNow(path, Nrbf::Serialize(copy));
        return true;
    } catch (const std::exception& e) {
        Log::Error("Saving failed, {} keeps its previous content: {}", path, e.what());
        return false;
    }
}

template bool SaveLoad::Load<ProgressFile>(ProgressFile&, const std::string&);
template bool SaveLoad::Load<SettingsFile>(SettingsFile&, const std::string&);
template bool SaveLoad::Save<ProgressFile>(const ProgressFile&, const std::string&);
template bool SaveLoad::Save<SettingsFile>(const SettingsFile&, const std::string&);

void SaveLoad::SaveProgress(std::shared_ptr<ProgressFile> data) {
    Progress() = std::move(data);
    SaveInBackground(*Progress(), ProgressPath());
}

void SaveLoad::SaveSettings(std::shared_ptr<SettingsFile> data) {
    Settings() = std::move(data);
    SaveInBackground(*Settings(), SettingsPath());
}

bool SaveLoad::Flush() {
    return Writer().Flush();
}

void SaveLoad::DeleteProgress() {
    Remove(ProgressPath());
    Progress() = std::make_shared<ProgressFile>();
}

void SaveLoad::DeleteSaves() {
    Remove(SettingsPath());
}

} // namespace Orvane
