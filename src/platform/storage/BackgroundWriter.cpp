/*
 * Hands file writes to one worker thread through a queue, with one mutex guarding the shared state
 * and one condition variable serving every wait. Write queues a job and Run takes it, writes it
 * unlocked with busy set, and records the outcome. WriteNow and Cancel first call Settle to clear
 * the way for their path, and Flush waits for an empty queue and an idle thread before it hands
 * over the outcomes.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Orvane::Platform {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

void BackgroundWriter::Write(std::string path, std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(mutex);
        auto same =
            std::find_if(waiting.begin(), waiting.end(), [&](const Job& job) { return job.path == path; });
        if (same != waiting.end())
            same->bytes = std::move(bytes);
        else
            waiting.push_back({std::move(path), std::move(bytes)});
        // Started on first use, so that a program that never saves in the background has no thread.
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    // The worker and callers in Settle or Flush wait on the same variable, so waking just one
    // could reach the wrong waiter.
    changed.notify_all();
}

void BackgroundWriter::Settle(std::unique_lock<std::mutex>& lock, const std::string& path) {
    std::erase_if(waiting, [&](const Job& job) { return job.path == path; });
    // busy does not tell which path is being written, so this waits for a write of any file. The
    // lock is released during the wait, which lets the worker finish.
    changed.wait(lock, [&] { return !busy; });
}

void BackgroundWriter::WriteNow(const std::string& path, std::span<const uint8_t> bytes) {
    std::unique_lock lock(mutex);
    Settle(lock, path);
    // Holding the lock keeps the thread from starting another write meanwhile.
    AtomicFile::Write(path, bytes);
}

void BackgroundWriter::Cancel(const std::string& path) {
    std::unique_lock lock(mutex);
    Settle(lock, path);
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::Flush() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return waiting.empty() && !busy; });
    return std::exchange(outcomes, {});
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return stopping || !waiting.empty(); });
        // Stopping alone does not end the loop: the queue must be empty too, so the destructor's
        // join waits for the remaining writes.
        if (waiting.empty()) return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        // The job has left the queue, so this flag is what tells Settle and Flush that it is still
        // under way.
        busy = true;
        lock.unlock();
        Outcome outcome{job.path, {}, {}};
        try {
            AtomicFile::Write(job.path, job.bytes);
        } catch (const std::system_error& e) {
            outcome.error = e.code();
            outcome.message = e.what();
        } catch (const std::exception& e) {
            // Other exceptions carry no error code, so a general one is set to keep the outcome
            // from looking like a success.
            outcome.error = std::make_error_code(std::errc::io_error);
            outcome.message = e.what();
        }
        lock.lock();
        busy = false;
        outcomes.push_back(std::move(outcome));
        changed.notify_all();
    }
}

} // namespace Orvane::Platform
