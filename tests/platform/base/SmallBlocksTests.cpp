#include "platform/base/SmallBlocks.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Orvane::Platform {
namespace {

// Pieces taken at once from several threads, of every size class and above the largest, never
// overlap: each keeps what its owner wrote into it until it is given back.
TEST(SmallBlocks, PiecesTakenFromSeveralThreadsAtOnceNeverOverlap) {
    constexpr int Threads = 4, Pieces = 2000;
    const std::vector<size_t> sizes = {
        1, 24, 32, 33, 100, 256, 700, SmallBlocks::Largest, SmallBlocks::Largest + 1};
    std::vector<int> broken(Threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([&, t] {
            std::vector<std::pair<void*, size_t>> held;
            for (int round = 0; round < 2; ++round) {
                for (int i = 0; i < Pieces; ++i) {
                    size_t size = sizes[static_cast<size_t>(i) % sizes.size()];
                    void* p = SmallBlocks::Take(size);
                    std::memset(p, t + 1, size);
                    held.emplace_back(p, size);
                }
                for (auto [p, size] : held) {
                    const auto* bytes = static_cast<const uint8_t*>(p);
                    for (size_t b = 0; b < size; ++b)
                        if (bytes[b] != t + 1) {
                            ++broken[static_cast<size_t>(t)];
                            break;
                        }
                    SmallBlocks::Give(p, size);
                }
                held.clear();
            }
        });
    for (auto& w : workers)
        w.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(broken[static_cast<size_t>(t)], 0) << "thread " << t;
}

} // namespace
} // namespace Orvane::Platform
