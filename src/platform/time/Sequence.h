#pragma once

#include "platform/base/SmallBlocks.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvane::Platform {

class Component;
class SequenceScheduler;
struct SequenceState;
class Sequence;

// What a timed sequence can wait for: `co_await Wait::Seconds(1.5f);`
namespace Wait {
// Scaled game time; at least until the next frame.
struct Seconds {
    // Spelled out: not every compiler builds an aggregate from parentheses yet.
    Seconds(float seconds) : value(seconds) {}
    float value;
};
// Unscaled time, so pauses through the time scale do not hold it.
struct RealSeconds {
    RealSeconds(float seconds) : value(seconds) {}
    float value;
};
// The next frame's sequence phase (after its updates).
struct NextFrame {};
// The end of this frame, after rendering.
struct EndOfFrame {};
// Checked once a frame from the next frame on, until it holds.
struct Until {
    std::function<bool()> condition;
};
} // namespace Wait

// A timed sequence: a coroutine returning Sequence, started on a host component with
// StartSequence. It may co_await the waits above or another Sequence, which then runs to its
// end before this one goes on.
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from small blocks: sequences start in the middle of play (a payment, a
        // fade), where a heap allocation each is unwelcome.
        static void* operator new(std::size_t size) { return SmallBlocks::Take(size); }
        static void operator delete(void* frame, std::size_t size) { SmallBlocks::Give(frame, size); }

        struct WaitAwaiter {
            SequenceState* state;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            SequenceState* state;
            std::coroutine_handle<promise_type> child;
            ChildAwaiter(SequenceState* s, std::coroutine_handle<promise_type> c) : state(s), child(c) {}
            ChildAwaiter(ChildAwaiter&& o) noexcept : state(o.state), child(std::exchange(o.child, {})) {}
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return !child; }
            void await_suspend(std::coroutine_handle<>);
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(Wait::Seconds w);
        WaitAwaiter await_transform(Wait::RealSeconds w);
        WaitAwaiter await_transform(Wait::NextFrame);
        WaitAwaiter await_transform(Wait::EndOfFrame);
        WaitAwaiter await_transform(Wait::Until w);
        ChildAwaiter await_transform(Sequence child);

        SequenceState* state = nullptr;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle) handle.destroy();
    }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

inline Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence child) {
    return ChildAwaiter(state, std::exchange(child.handle, {}));
}

// Names one running sequence so it can be stopped; empty when the start was refused.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool Running() const;
    explicit operator bool() const { return Running(); }

private:
    friend class SequenceScheduler;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : state(std::move(s)) {}
    std::weak_ptr<SequenceState> state;
};

struct SequenceState {
    enum class WaitKind { None, Time, RealTime, Frame, EndOfFrame, Until, Child };
    Component* host = nullptr;
    // Nested sequences: the innermost runs, the ones below wait for it.
    std::vector<Sequence::Handle, SmallBlockAllocator<Sequence::Handle>> stack;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int64_t readyFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
};

// Runs the sequences of one engine and resumes them in the frame's sequence phases.
class SequenceScheduler {
public:
    struct Clock {
        virtual ~Clock() = default;
        virtual double ScaledTime() const = 0;
        virtual double UnscaledTime() const = 0;
        virtual int64_t Frame() const = 0;
        virtual bool InFrame() const = 0;
        virtual bool InEndOfFrame() const = 0;
    };

    explicit SequenceScheduler(const Clock& clock) : clock(clock) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component& host, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Component& host);
    // Resumes what waits on time, frames or conditions (after the frame's updates).
    void ResumeTimed();
    // Resumes what waits for the end of the frame.
    void ResumeEndOfFrame();
    int Count() const;

    // Used by the waits while a sequence runs.
    void SetWait(SequenceState& state, SequenceState::WaitKind kind, double until = 0.0,
                 std::function<bool()> condition = {});

private:
    void Run(SequenceState& state);
    void Finish(SequenceState& state);
    bool Ready(const SequenceState& state, bool endOfFrame) const;
    void Resume(bool endOfFrame);

    const Clock& clock;
    std::vector<std::shared_ptr<SequenceState>> states;
    int iterating = 0;
};

} // namespace Orvane::Platform
