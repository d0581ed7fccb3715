// libFuzzer target for the script reader (--script): any input either reads as steps or is refused with an
// exception, which the program reports as one line naming the file. Anything else is a finding.
#include "platform/input/ScriptPlayer.h"
#include "platform/resources/Json.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Orvane::Platform::Json script = Orvane::Platform::Json::parse(data, data + size, nullptr, false);
    if (script.is_discarded()) return 0;
    try {
        Orvane::Platform::ScriptPlayer::Parse(script, "fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
