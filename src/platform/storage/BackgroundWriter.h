#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace Orvane::Platform {

// Atomic whole-file writes kept off the frame: the flushes to the disk take milliseconds, so one
// thread of its own makes them (AtomicFile::Write), in the order they were handed over. A newer
// write for a path whose previous write is still waiting replaces it, so only the latest bytes
// are written and no two writes of one file ever overlap.
class BackgroundWriter {
public:
    // What became of one write: written, or why not.
    struct Outcome {
        std::string path;
        // Empty when the file was written.
        std::error_code error;
        // The one-line reason, naming the file; empty when written.
        std::string message;
        bool Written() const { return message.empty(); }
    };

    BackgroundWriter() = default;
    // Writes everything still waiting before the thread ends.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands the bytes over and returns at once. A write that fails leaves the previous file as
    // it was; Flush tells of it.
    void Write(std::string path, std::vector<uint8_t> bytes);
    // Writes on the calling thread once no write of the path is under way, and drops a waiting
    // one, which is older. Throws std::runtime_error like AtomicFile::Write.
    void WriteNow(const std::string& path, std::span<const uint8_t> bytes);
    // Drops a waiting write of the path and waits for one under way, so that the caller may
    // remove the file without it coming back.
    void Cancel(const std::string& path);
    // Waits until every write handed over is done; returns the outcome of each background write
    // finished since the previous Flush, oldest first.
    std::vector<Outcome> Flush();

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
    std::vector<Outcome> outcomes;
    std::thread thread;
};

} // namespace Orvane::Platform
