#pragma once

#include "persistence/ProgressFile.h"
#include "persistence/SettingsFile.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvane {

// The two save files and their in-memory records. Everything is called from the main thread;
// the saves made during play are written by a background writer, so the frame pays only for
// encoding the record.
class SaveLoad {
public:
    // A file that cannot be read is kept under its name with this suffix before anything
    // replaces it; a newer damaged copy replaces an older one.
    static constexpr std::string_view DamagedSuffix = ".damaged";

    // The in-memory progress; a default record until Init or a save replaces it.
    static const std::shared_ptr<ProgressFile>& ProgressData();
    static void SetProgressData(std::shared_ptr<ProgressFile> data);
    static const std::shared_ptr<SettingsFile>& SettingsData();
    static void SetSettingsData(std::shared_ptr<SettingsFile> data);

    static std::string DirPath();
    static std::string ProgressPath();
    static std::string SettingsPath();

    // Start-up, before the first scene: creates the folder, loads both files, and writes the
    // defaults of each file that it did not take in.
    static void Init();

    // Reads the file into t; true when t took it in. Another format version is offered to
    // t.Resolve and the file deleted when refused. A damaged file (or one holding another record)
    // is kept aside with an error line and reads as absent. Throws std::runtime_error when the
    // file exists but cannot be read at all, or cannot be kept aside: then nothing may replace it.
    template <class T> static bool Load(T& t, const std::string& path);
    // Writes a copy of t, atomically, before returning (after any background write of the path).
    // A failed write leaves the previous file as it was and writes an error line; returns whether
    // the file now holds t.
    template <class T> static bool Save(const T& t, const std::string& path);

    // The in-memory record becomes data; the record is encoded now and written in the
    // background, where a newer save of the same file replaces one still waiting. A failed
    // write leaves the previous file as it was and writes an error line.
    static void SaveProgress(std::shared_ptr<ProgressFile> data);
    static void SaveSettings(std::shared_ptr<SettingsFile> data);
    // Waits until every background write is on the disk (the app does so when it quits);
    // returns whether all of them since the previous Flush succeeded.
    static bool Flush();
    // Deletes the progress file, and a write of it still waiting; the in-memory progress becomes
    // a default record. Nothing is written.
    static void DeleteProgress();
    // Deletes the settings file only, and a write of it still waiting.
    static void DeleteSaves();
};

} // namespace Orvane
