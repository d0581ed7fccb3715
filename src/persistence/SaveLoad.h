#pragma once

#include "persistence/ProgressFile.h"
#include "persistence/SettingsFile.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Orvane {

// The two save files and their in-memory records. Everything is called from the main thread;
// the saves made during play are written by a background writer, so the frame pays only for
// encoding the record.
class SaveLoad {
public:
    // A damaged file is kept aside before anything replaces it, as "<file>.<UTC time>.damaged"
    // ("progress.dat.20261225-114500.damaged"); this many copies of each file are kept, the
    // oldest dropped first.
    static constexpr std::string_view DamagedSuffix = ".damaged";
    static constexpr int DamagedCopies = 3;
    // Frames after a background save is handed over at which its outcome is taken in (waiting
    // for it if need be): the player hears of a failed save at the same frame in every run of a
    // script, and the frame of the save does not wait for the disk.
    static constexpr int OutcomeFrames = 30;
    // No save comes near this; a larger file is refused unread, as a file that cannot be read.
    static constexpr size_t MaxFileBytes = size_t(16) << 20;

    // The in-memory progress; a default record until Init or a save replaces it.
    static const std::shared_ptr<ProgressFile>& ProgressData();
    static void SetProgressData(std::shared_ptr<ProgressFile> data);
    static const std::shared_ptr<SettingsFile>& SettingsData();
    static void SetSettingsData(std::shared_ptr<SettingsFile> data);

    static std::string DirPath();
    static std::string ProgressPath();
    static std::string SettingsPath();

    // Start-up, before the first scene: creates the folder, removes what a killed write left
    // beside the files, loads both files, and writes the defaults of each file that it did not
    // take in. A file that exists but cannot be read is kept as it is: nothing replaces or
    // deletes it in this run, the log and the HUD say so, and its record starts at the defaults.
    static void Init();

    // Reads the file into t; true when t took it in. Another format version is offered to
    // t.Resolve; a file it refuses is kept aside as "<file>.<UTC time>.version<N>" and never
    // deleted. A damaged file (or one holding another record) is kept aside as a damaged copy.
    // Either is told on an error line and to the player, and reads as absent. Throws
    // std::runtime_error when the file exists but cannot be read at all (a link, a pipe, a
    // device, a folder or a file beyond MaxFileBytes at the path among them), or cannot be kept
    // aside: then nothing may replace it.
    template <class T> static bool Load(T& t, const std::string& path);
    // Writes a copy of t, atomically, before returning (after any background write of the path).
    // A failed write leaves the previous file as it was; returns whether the file now holds t.
    template <class T> static bool Save(const T& t, const std::string& path);

    // The in-memory record becomes data; the record is encoded now and written in the
    // background, where a newer save of the same file replaces one still waiting.
    static void SaveProgress(std::shared_ptr<ProgressFile> data);
    static void SaveSettings(std::shared_ptr<SettingsFile> data);
    // A failed write leaves the previous file as it was and is told once, on one error line and
    // on the HUD, until a write of that file succeeds again; every save tries anew.

    // Waits until every background write is on the disk (the app does so when it quits);
    // returns whether the latest save of each file is on the disk.
    static bool Flush();
    // Whether the latest save of each file in this run is on the disk, as far as is known.
    static bool Saved();
    // Once a frame, from the level's save manager: takes in the outcomes of the background saves
    // due (see OutcomeFrames) and returns the next line to show the player about a save that
    // failed, each once.
    static std::optional<std::string> NextMessage();
    // The reason of a failed read or write in words for the player.
    static std::string PlainReason(const std::error_code& error, bool writing);
    // Forgets the files kept and the failures told; Init starts each run so.
    static void StartRun();
    // Deletes the progress file (unless it is kept), and a write of it still waiting; the
    // in-memory progress becomes a default record. Nothing is written.
    static void DeleteProgress();
    // Deletes the settings file only (unless it is kept), and a write of it still waiting.
    static void DeleteSaves();

    // A line for the player, shown by the level's HUD after the lines before it.
    static void Tell(std::string line);
    // The bytes a save of the record writes.
    static std::vector<uint8_t> Encode(const ProgressFile& record);
    // Where the progress an import replaced is kept: "<progress file>.backup".
    static std::string BackupPath();
    // The progress becomes a file brought from elsewhere, already read whole into `record`: first `replaced`
    // (the progress it replaces) is written as the backup copy, then `bytes`, as they are, as the progress
    // file. Returns why not, in words for the player, when a write failed or the progress file is kept as it
    // is; the progress then stays.
    static std::string ReplaceProgress(std::span<const uint8_t> bytes, std::shared_ptr<ProgressFile> record,
                                       std::span<const uint8_t> replaced);
};

} // namespace Orvane
