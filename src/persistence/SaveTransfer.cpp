/*
 * Carries the progress record out to a file for the player and back in again. Export first saves a
 * restored running level into the stored record, then encodes that record, and Offer hands the
 * bytes to the file exchange. Import runs the given bytes through Check, encodes the progress
 * about to be replaced as the backup, and lets SaveLoad swap the two before the level restarts.
 * Refusals and system errors caught here come back as text for the player.
 */
#include "persistence/SaveTransfer.h"

#include "core/Strings.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/Log.h"

#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace Orvane {

using Platform::FileExchange;
using Platform::Log;

SaveTransfer::Checked SaveTransfer::Check(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {nullptr, Strings::Get("transfer.empty")};
    std::shared_ptr<ProgressFile> record;
    try {
        record = Nrbf::Deserialize<ProgressFile>(bytes);
    } catch (const Nrbf::FormatError&) {
        return {nullptr, Strings::Get("transfer.notProgress")};
    }
    // The match is exact, so an older file is refused just as a newer one is, and the message
    // names both numbers.
    if (record->Version() != ProgressFile().GlobalVersion())
        return {nullptr,
                Strings::Format("transfer.otherVersion", record->Version(), ProgressFile().GlobalVersion())};
    return {std::move(record), {}};
}

std::vector<uint8_t> SaveTransfer::Export() {
    if (SaveLoadManager* manager = SaveLoadManager::Current(); manager && manager->Restored()) {
        std::shared_ptr<ProgressFile> record = manager->Collect();
        SaveLoad::SaveProgress(record);
    }
    return SaveLoad::Encode(*SaveLoad::ProgressData());
}

std::string SaveTransfer::Offer() {
    try {
        // Export runs inside the try as well, so a system_error from saving the running level is
        // reported like one from handing over the file.
        const std::string where = FileExchange::Offer(std::string(FileName), Export());
        Log::Info("The progress was exported to {}", where);
        return Strings::Format("transfer.exported", where);
    } catch (const std::system_error& e) {
        Log::Error("The progress could not be exported: {}", e.what());
        return Strings::Format("transfer.exportFailed", SaveLoad::PlainReason(e.code(), true));
    }
}

SaveTransfer::Outcome SaveTransfer::Import(const FileExchange::Given& file) {
    const std::string name = file.name.empty() ? Strings::Get("transfer.theFile") : file.name;
    // The caller tells the player (or ends the run with it); nothing else is said.
    auto refused = [&](const std::string& why) {
        return Outcome{false, Strings::Format("transfer.refused", name, why)};
    };
    if (!file.error.empty()) return refused(file.error);
    Checked checked = Check(file.bytes);
    if (!checked.record) return refused(checked.error);
    SaveLoadManager* manager = SaveLoadManager::Current();
    // From here on a null manager also covers a level not yet restored: its state is not collected
    // as the backup, and it is not told to start again.
    if (manager && !manager->Restored()) manager = nullptr;
    // What is replaced is the progress as it stands, not only as last saved.
    const std::vector<uint8_t> replaced =
        manager ? SaveLoad::Encode(*manager->Collect()) : SaveLoad::Encode(*SaveLoad::ProgressData());
    if (std::string error = SaveLoad::ReplaceProgress(file.bytes, checked.record, replaced); !error.empty())
        return refused(error);
    // Restarting comes after the replacement has succeeded, because the level starts again from
    // whatever record is then in memory.
    if (manager) manager->StartAgain();
    return {true, Strings::Format("transfer.imported", name,
                                  std::filesystem::path(SaveLoad::BackupPath()).filename().string())};
}

} // namespace Orvane
