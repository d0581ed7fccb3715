/*
 * Writes an offered file into the documents folder under a free name and returns its full path;
 * there is no picker here.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileExchange.h"

#include <filesystem>
#include <system_error>

namespace Orvane::Platform {

// The desktop's side; the page has its own (src/platform/web/FileOffer.cpp).

std::string FileExchange::Offer(const std::string& name, std::span<const uint8_t> bytes) {
    const std::string folder = DocumentsDir();
    std::error_code ec;
    // An existing folder is no error; missing parents are made too.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::system_error(ec, "cannot make the folder " + folder);
    const std::string path = FreePath(folder, name);
    AtomicFile::Write(path, bytes);
    return path;
}

bool FileExchange::Pick() {
    return false;
}

} // namespace Orvane::Platform
