/*
 * Cuts a name to 80 bytes and replaces ASCII control characters, so that a message stays on one
 * line.
 */
#include "persistence/nrbf/NrbfFormat.h"

namespace Orvane::Nrbf {

std::string Printable(std::string_view text) {
    constexpr size_t MaxLength = 80;
    std::string out;
    for (char c : text.substr(0, MaxLength))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > MaxLength) out += "...";
    return out;
}

} // namespace Orvane::Nrbf
