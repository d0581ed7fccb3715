#pragma once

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
    // Writes the bytes beside the file, flushes them to the disk, then renames them over the
    // file. On failure the previous file is untouched and a std::system_error (a runtime_error)
    // says why in one line.
    static void Write(const std::string& path, std::span<const uint8_t> bytes);
    // Throws std::system_error when the file cannot be read.
    static std::vector<uint8_t> Read(const std::string& path);
};

} // namespace Orvane::Platform
