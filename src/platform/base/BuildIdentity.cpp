#include "platform/base/BuildIdentity.h"

#include <cstdint>
#include <cstring>
#include <fmt/format.h>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace Orvane::Platform {

namespace {
#if defined(__linux__)
// The notes of the program's own image (the first one the loader lists) for the GNU build ID.
int FromNotes(dl_phdr_info* info, size_t, void* out) {
    std::string& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + header.p_vaddr);
        const uint8_t* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const uint8_t* name = at + sizeof note;
            const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
            const uint8_t* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                for (uint32_t b = 0; b < note.n_descsz; ++b)
                    id += fmt::format("{:02x}", desc[b]);
                return 1;
            }
            at = next;
        }
    }
    // Only the program itself counts, not the libraries after it.
    return 1;
}
#endif
} // namespace

const std::string& BuildIdentity::Get() {
    static const std::string id = [] {
        std::string found;
#if defined(__linux__)
        dl_iterate_phdr(FromNotes, &found);
#endif
        return found;
    }();
    return id;
}

} // namespace Orvane::Platform
