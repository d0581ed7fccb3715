// libFuzzer target for the save-file reader: any input either reads as a record or is refused
// with a FormatError. Anything else (a crash, a sanitizer report, another exception, a hang, an
// oversized allocation) is a finding.
#include "persistence/ProgressFile.h"
#include "persistence/SettingsFile.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

template <class T> void Check(std::span<const uint8_t> data) {
    std::shared_ptr<T> record;
    try {
        record = Orvane::Nrbf::Deserialize<T>(data);
    } catch (const Orvane::Nrbf::FormatError&) {
        return;
    }
    // What was read is complete: it writes and reads back.
    Orvane::Nrbf::Deserialize<T>(Orvane::Nrbf::Serialize(*record));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    Check<Orvane::ProgressFile>(input);
    Check<Orvane::SettingsFile>(input);
    return 0;
}
