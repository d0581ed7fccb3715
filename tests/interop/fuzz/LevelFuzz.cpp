// libFuzzer target for the level reader: any input either builds as a level that then runs its first frame,
// or is refused with an exception, which the program reports as one line naming the file. Anything else (a
// crash, a sanitizer report, a hang, an oversized allocation) is a finding.
#include "TestWorld.h"
#include "platform/resources/Json.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Orvane::Platform::Json level = Orvane::Platform::Json::parse(data, data + size, nullptr, false);
    if (level.is_discarded()) return 0;
    // A world of its own for each input, as each start of the program has.
    Orvane::Testing::TestWorld world;
    try {
        world.LoadLevel(level, 1);
        world.Frames(1);
    } catch (const std::exception&) {
    }
    return 0;
}
