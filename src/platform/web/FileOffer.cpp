#include "platform/storage/FileExchange.h"

#include <emscripten.h>

namespace Orvane::Platform {

// In Page.js: a download of the bytes, and the page's file picker.
extern "C" void orvane_page_offer(const char* name, const uint8_t* bytes, int size);
extern "C" void orvane_page_pick();

// Runs when the player picked a file (bytes of that size) or its reading failed (an error in words).
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_page_file_given(const char* name, const uint8_t* bytes, int size,
                                                            const char* error) {
    FileExchange::Given given{name, {}, error};
    if (given.error.empty() && static_cast<uintmax_t>(size) > FileExchange::MostBytes)
        given.error = "it is far too large";
    else if (given.error.empty())
        given.bytes.assign(bytes, bytes + size);
    FileExchange::Give(std::move(given));
}

std::string FileExchange::Offer(const std::string& name, std::span<const uint8_t> bytes) {
    orvane_page_offer(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return "the browser's downloads, as " + name;
}

bool FileExchange::Pick() {
    orvane_page_pick();
    return true;
}

} // namespace Orvane::Platform
