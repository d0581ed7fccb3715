#include "persistence/SaveLoad.h"

#include "core/Strings.h"
#include "persistence/SaveRescue.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"

#include <cctype>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

namespace Orvane {

using Platform::AtomicFile;
using Platform::BackgroundWriter;
using Platform::Log;

namespace {

// Lives until the program ends, and its end waits for the last save, so that what was saved at
// quit is on the disk before the process goes.
BackgroundWriter& Writer() {
    static BackgroundWriter writer;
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

// Lines for the player, shown one at a time by the level's HUD.
std::deque<std::string>& Messages() {
    static std::deque<std::string> messages;
    return messages;
}

// What this run knows of one file's saves.
struct FileState {
    explicit FileState(const char* what) : what(what) {}

    // What the file holds, as the keys of the player's lines name it ("save.failed.progress").
    const char* what;
    // Set when the file exists but could not be read: nothing may replace it in this run.
    bool kept = false;
    // The latest save of the file is on the disk (or none was asked for).
    bool saved = true;
    // The failure told last; empty while the writes succeed.
    std::string failure;

    void Failed(const std::string& path, const std::error_code& error, const std::string& message) {
        saved = false;
        if (message == failure) return;
        const bool first = failure.empty();
        failure = message;
        Log::Error("Saving failed, {} keeps its previous content: {}", path, message);
        if (first)
            Messages().push_back(
                Strings::Format(fmt::format("save.failed.{}", what), SaveLoad::PlainReason(error, true)));
    }
    void Written(const std::string& path) {
        saved = true;
        if (failure.empty()) return;
        failure.clear();
        Log::Info("{} is saved again", path);
    }
};

FileState& ProgressState() {
    static FileState state("progress");
    return state;
}
FileState& SettingsState() {
    static FileState state("settings");
    return state;
}
FileState& StateOf(const std::string& path) {
    return path == SaveLoad::SettingsPath() ? SettingsState() : ProgressState();
}

// Background saves handed over whose outcome is not yet taken in, and the frames (calls of
// NextMessage) since the oldest of them.
int unsettled = 0;
int framesUnsettled = 0;

void TakeOutcomes() {
    for (const BackgroundWriter::Outcome& outcome : Writer().Flush()) {
        if (outcome.Written())
            StateOf(outcome.path).Written(outcome.path);
        else
            StateOf(outcome.path).Failed(outcome.path, outcome.error, outcome.message);
    }
    unsettled = 0;
    framesUnsettled = 0;
}

void Remove(const std::string& path) {
    if (StateOf(path).kept) {
        Log::Error("{} could not be read at start-up and is kept as it is, not deleted", path);
        return;
    }
    Writer().Cancel(path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) Log::Error("Cannot delete {}: {}", path, ec.message());
}

// The record is encoded at once: the caller may change it as soon as this returns.
template <class T> void SaveInBackground(const T& record, const std::string& path) {
    FileState& state = StateOf(path);
    if (state.kept) {
        state.saved = false;
        return;
    }
    try {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        Writer().Write(path, Nrbf::Serialize(record));
        ++unsettled;
    } catch (const std::exception& e) {
        state.Failed(path, std::make_error_code(std::errc::io_error), e.what());
    }
}

// Loads one file at start-up and writes the defaults when it was not taken in. A file that
// cannot be read is kept as it is for the whole run; the record stays at its defaults.
template <class T> void Restore(T& record, const std::string& path) {
    bool loaded = false;
    try {
        loaded = SaveLoad::Load(record, path);
    } catch (const std::exception& e) {
        const auto* system = dynamic_cast<const std::system_error*>(&e);
        const std::error_code error = system ? system->code() : std::make_error_code(std::errc::io_error);
        FileState& state = StateOf(path);
        state.kept = true;
        Log::Error("{}; the file is kept as it is and nothing replaces it in this run", e.what());
        Messages().push_back(
            Strings::Format(fmt::format("save.kept.{}", state.what), SaveLoad::PlainReason(error, false)));
        return;
    }
    if (!loaded) SaveLoad::Save(record, path);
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

void SaveLoad::StartRun() {
    Writer().Flush();
    ProgressState() = FileState("progress");
    SettingsState() = FileState("settings");
    Messages().clear();
    unsettled = 0;
    framesUnsettled = 0;
}

// A fresh program waits for what is still being written, then starts from empty records.
static Platform::ClassState runReset{[] {
    SaveLoad::StartRun();
    SaveLoad::SetSettingsData(std::make_shared<SettingsFile>());
    SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
}};

void SaveLoad::Init() {
    StartRun();
    std::error_code ec;
    std::filesystem::create_directories(DirPath(), ec);
    if (ec) Log::Error("Cannot create the save folder {}: {}", DirPath(), ec.message());
    SaveRescue::RemoveUnfinishedWrites(ProgressPath());
    SaveRescue::RemoveUnfinishedWrites(SettingsPath());
    Restore(*Progress(), ProgressPath());
    Restore(*Settings(), SettingsPath());
}

template <class T> bool SaveLoad::Load(T& t, const std::string& path) {
    // A save still on its way is what the file is about to hold.
    TakeOutcomes();
    // A link counts as there, even one to nothing: it is refused below, not written over.
    std::error_code ec;
    const bool there = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw std::system_error(ec, "cannot look for " + path);
    if (!there) return false;
    std::vector<uint8_t> bytes = AtomicFile::Read(path, MaxFileBytes);
    FileState& state = StateOf(path);
    std::shared_ptr<T> root;
    try {
        root = Nrbf::Deserialize<T>(bytes);
    } catch (const Nrbf::FormatError& e) {
        // Kept aside so that the defaults written next cannot destroy what may still be rescued.
        const std::string damaged = SaveRescue::KeepAside(path, DamagedSuffix, DamagedCopies);
        Log::Error("The save file {} is damaged ({}); kept as {}", path, e.what(), damaged);
        Messages().push_back(Strings::Format(fmt::format("save.damaged.{}", state.what),
                                             std::filesystem::path(damaged).filename().string()));
        return false;
    }
    if (root->Version() == T().GlobalVersion()) {
        t.Clone(*root);
        return true;
    }
    if (t.Resolve(*root)) return false;
    // Another build's file (most likely a newer one) is never deleted: starting an older build must not lose
    // what the newer one saved.
    const std::string kept = SaveRescue::KeepAside(path, fmt::format(".version{}", root->Version()), 0);
    Log::Error("The save file {} is of version {}, this build reads version {}; kept as {}", path,
               root->Version(), T().GlobalVersion(), kept);
    Messages().push_back(Strings::Format(fmt::format("save.otherVersion.{}", state.what),
                                         std::filesystem::path(kept).filename().string()));
    return false;
}

template <class T> bool SaveLoad::Save(const T& t, const std::string& path) {
    FileState& state = StateOf(path);
    if (state.kept) {
        state.saved = false;
        return false;
    }
    // Earlier saves' outcomes first, so that this one is the latest the file's state knows of.
    TakeOutcomes();
    T copy;
    copy.Clone(t);
    try {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        Writer().WriteNow(path, Nrbf::Serialize(copy));
    } catch (const std::system_error& e) {
        state.Failed(path, e.code(), e.what());
        return false;
    } catch (const std::exception& e) {
        state.Failed(path, std::make_error_code(std::errc::io_error), e.what());
        return false;
    }
    state.Written(path);
    return true;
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
    TakeOutcomes();
    return Saved();
}

bool SaveLoad::Saved() {
    return ProgressState().saved && SettingsState().saved;
}

std::optional<std::string> SaveLoad::NextMessage() {
    if (unsettled > 0 && ++framesUnsettled >= OutcomeFrames) TakeOutcomes();
    if (Messages().empty()) return std::nullopt;
    std::string message = std::move(Messages().front());
    Messages().pop_front();
    return message;
}

std::string SaveLoad::PlainReason(const std::error_code& error, bool writing) {
    switch (static_cast<std::errc>(error.value())) {
    case std::errc::no_space_on_device:
        return Strings::Get("save.reason.diskFull");
    case std::errc::read_only_file_system:
        return Strings::Get("save.reason.readOnly");
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return Strings::Get(writing ? "save.reason.mayNotWrite" : "save.reason.noPermission");
    case std::errc::is_a_directory:
        return Strings::Get("save.reason.folderInTheWay");
    case std::errc::no_such_file_or_directory:
    case std::errc::not_a_directory:
        return Strings::Get("save.reason.folderMissing");
    case std::errc::io_error:
        return Strings::Get("save.reason.diskError");
    case std::errc::too_many_symbolic_link_levels:
        return Strings::Get("save.reason.link");
    case std::errc::not_supported:
        return Strings::Get("save.reason.notAFile");
    case std::errc::file_too_large:
        return Strings::Get("save.reason.tooLarge");
    default:
        break;
    }
    if (error.value() == EDQUOT) return Strings::Get("save.reason.quota");
    std::string text = error.message();
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

void SaveLoad::DeleteProgress() {
    Remove(ProgressPath());
    Progress() = std::make_shared<ProgressFile>();
}

void SaveLoad::DeleteSaves() {
    Remove(SettingsPath());
}

void SaveLoad::Tell(std::string line) {
    Messages().push_back(std::move(line));
}

std::vector<uint8_t> SaveLoad::Encode(const ProgressFile& record) {
    ProgressFile copy;
    copy.Clone(record);
    return Nrbf::Serialize(copy);
}

std::string SaveLoad::BackupPath() {
    return ProgressPath() + ".backup";
}

std::string SaveLoad::ReplaceProgress(std::span<const uint8_t> bytes, std::shared_ptr<ProgressFile> record,
                                      std::span<const uint8_t> replaced) {
    FileState& state = ProgressState();
    if (state.kept) return "the progress file could not be read at the start and is kept as it is";
    TakeOutcomes();
    try {
        std::error_code ec;
        std::filesystem::create_directories(DirPath(), ec);
        Writer().WriteNow(BackupPath(), replaced);
        // After any save of the progress still on its way, which the import replaces.
        Writer().WriteNow(ProgressPath(), bytes);
    } catch (const std::system_error& e) {
        Log::Error("The imported progress could not be written: {}", e.what());
        return PlainReason(e.code(), true);
    } catch (const std::exception& e) {
        Log::Error("The imported progress could not be written: {}", e.what());
        return "the disk reported an error";
    }
    state.Written(ProgressPath());
    Progress() = std::move(record);
    return {};
}

} // namespace Orvane
