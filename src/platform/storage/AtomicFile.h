#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Whole-file reads and writes of files that must never be lost, such as the saves. A write never
// leaves a half-written or empty file behind, even if the program is killed or the machine loses
// power in the middle of it.
class AtomicFile {
public:
    // Writes the bytes beside the file ("<file>.tmp", made afresh), flushes them to the disk, then renames
    // them over the file. On failure the previous file is untouched and a std::system_error (a runtime_error)
    // says why in one line.
    static void Write(const std::string& path, std::span<const uint8_t> bytes);
    // Reads a plain file of at most `limit` bytes. Throws std::system_error when it cannot be read, when it
    // is a link (ELOOP), a folder (EISDIR), a pipe, a device or a socket (ENOTSUP), or larger (EFBIG).
    static std::vector<uint8_t> Read(const std::string& path, size_t limit = DefaultLimit);
    static constexpr size_t DefaultLimit = size_t(64) << 20;
};

} // namespace Orvane::Platform
