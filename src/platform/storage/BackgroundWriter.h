#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Platform {

// Atomic whole-file writes kept off the frame: the flushes to the disk take milliseconds, so one
// thread of its own makes them (AtomicFile::Write), in the order they were handed over. A newer
// write for a path whose previous write is still waiting replaces it, so only the latest bytes
// are written and no two writes of one file ever overlap.
class BackgroundWriter {
public:
    BackgroundWriter() = default;
    // Writes everything still waiting before the thread ends.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands the bytes over and returns at once. A write that fails leaves the previous file as
    // it was and writes one error line (from the writer's thread).
    void Write(std::string path, std::vector<uint8_t> bytes);
    // Writes on the calling thread once no write of the path is under way, and drops a waiting
    // one, which is older. Throws std::runtime_error like AtomicFile::Write.
    void WriteNow(const std::string& path, std::span<const uint8_t> bytes);
    // Drops a waiting write of the path and waits for one under way, so that the caller may
    // remove the file without it coming back.
    void Cancel(const std::string& path);
    // Waits until every write handed over is done; returns whether all of them since the
    // previous Flush succeeded.
    bool Flush();

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    void Run();
    // With the lock held: drops a waiting write of the path and waits for the one under way.
    void Settle(std::unique_lock<std::mutex>& lock, const std::string& path);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    bool busy = false;
    bool stopping = false;
    bool failed = false;
    std::thread thread;
};

} // namespace Orvane::Platform
