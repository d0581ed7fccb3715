/*
 * Runs coroutines as stacks of nested sequences, each stack sharing one state. Start runs a
 * sequence to its first wait; each co_await of a wait records its kind and due time in the state,
 * and Resume later runs the states that Ready lets through. An awaited child goes on top of the
 * stack, and its parent continues when it is done. Finish marks a state as ended and destroys its
 * coroutines, or leaves that to Run if they are executing.
 */
#include "platform/time/Sequence.h"

#include "platform/base/Log.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <typeinfo>

namespace Orvane::Platform {

namespace {
// Set by Run for as long as it resumes a sequence, which is how the await_transform overloads
// reach their scheduler.
SequenceScheduler* runningScheduler = nullptr;

SequenceScheduler& Scheduler() {
    return *runningScheduler;
}
} // namespace

using WaitKind = SequenceState::WaitKind;

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::Seconds w) {
    Scheduler().SetWait(*state, WaitKind::Time, w.value);
    return {state};
}
Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::RealSeconds w) {
    Scheduler().SetWait(*state, WaitKind::RealTime, w.value);
    return {state};
}
Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::NextFrame) {
    Scheduler().SetWait(*state, WaitKind::Frame);
    return {state};
}
Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::EndOfFrame) {
    Scheduler().SetWait(*state, WaitKind::EndOfFrame);
    return {state};
}
Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::Until w) {
    Scheduler().SetWait(*state, WaitKind::Until, 0.0, std::move(w.condition));
    return {state};
}

void Sequence::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    // The child shares its parent's state, so its own waits suspend the whole stack. The exchange
    // passes ownership of the coroutine from the awaiter to the stack.
    child.promise().state = state;
    state->stack.push_back(std::exchange(child, {}));
    state->wait = WaitKind::Child;
}

bool SequenceHandle::Running() const {
    auto s = state.lock();
    return s && !s->finished;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : states)
        if (!s->finished) Finish(*s);
}

void SequenceScheduler::SetWait(SequenceState& state, WaitKind kind, double amount,
                                std::function<bool()> condition) {
    state.wait = kind;
    state.condition = std::move(condition);
    // Frame() is the number of the frame running, or of the next one between frames. A wait
    // lasts at least until the next frame; the end of frame may be this frame's.
    state.readyFrame = clock.InFrame() ? clock.Frame() + 1 : clock.Frame();
    if (kind == WaitKind::Time) state.until = clock.ScaledTime() + amount;
    if (kind == WaitKind::RealTime) state.until = clock.UnscaledTime() + amount;
    if (kind == WaitKind::EndOfFrame && clock.InFrame() && !clock.InEndOfFrame())
        state.readyFrame = clock.Frame();
}

SequenceHandle SequenceScheduler::Start(Component& host, Sequence sequence) {
    if (!host.IsActiveAndEnabled()) {
        Log::Error("A sequence can't start on {}: its host is not active", host.Name());
        return {};
    }
    if (!sequence.handle) return {};
    auto state = std::allocate_shared<SequenceState>(SmallBlockAllocator<SequenceState>{});
    state->host = &host;
    sequence.handle.promise().state = state.get();
    state->stack.push_back(std::exchange(sequence.handle, {}));
    states.push_back(state);
    // The first part runs before Start returns, so the handle may already refer to a finished
    // sequence.
    Run(*state);
    return SequenceHandle(state);
}

void SequenceScheduler::Run(SequenceState& state) {
    // The previous value is restored at the end because a sequence may start another one, which
    // nests a second Run inside this one.
    SequenceScheduler* previous = std::exchange(runningScheduler, this);
    state.running = true;
    while (!state.finished && !state.stack.empty()) {
        Sequence::Handle top = state.stack.back();
        // Reset so that a wait left from the last resume, above all Child, is not taken for a new
        // one below.
        state.wait = WaitKind::None;
        top.resume();
        if (state.finished) break; // stopped from inside
        if (auto error = top.promise().error) {
            // An error in a child ends the whole stack and is not passed to the parent. As running
            // is still set, this only marks the state; the coroutines are destroyed after the
            // loop.
            Finish(state);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("A sequence of {} failed: {}", state.host->Name(), e.what());
            } catch (...) {
                Log::Error("A sequence of {} failed", state.host->Name());
            }
            break;
        }
        if (top.done()) {
            top.destroy();
            state.stack.pop_back();
            continue; // the parent, if any, goes on at once
        }
        // After Child the loop goes round and starts the new top at once; any other wait returns
        // control to the caller.
        if (state.wait != WaitKind::Child) break;
    }
    // Must be cleared before Finish, which otherwise returns without destroying the coroutines.
    state.running = false;
    if (state.stack.empty()) state.finished = true;
    if (state.finished) Finish(state);
    runningScheduler = previous;
}

void SequenceScheduler::Finish(SequenceState& state) {
    state.finished = true;
    if (state.running) return; // destroyed once its resume returns
    // Innermost first, since a child may hold references to locals of the parent that awaits it.
    for (auto it = state.stack.rbegin(); it != state.stack.rend(); ++it)
        it->destroy();
    state.stack.clear();
    // Frees whatever the condition has captured, as the state itself may stay in the list a while
    // longer.
    state.condition = nullptr;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (auto s = handle.state.lock()) Finish(*s);
}

void SequenceScheduler::StopAll(const Component& host) {
    // States are marked but not erased here, so a sequence may call this during Resume without
    // upsetting its loop.
    for (auto& s : states)
        if (s->host == &host && !s->finished) Finish(*s);
}

bool SequenceScheduler::Ready(const SequenceState& s, bool endOfFrame) const {
    if (s.finished || s.running || clock.Frame() < s.readyFrame) return false;
    switch (s.wait) {
    case WaitKind::Time:
        return !endOfFrame && clock.ScaledTime() >= s.until;
    case WaitKind::RealTime:
        return !endOfFrame && clock.UnscaledTime() >= s.until;
    case WaitKind::Frame:
        return !endOfFrame;
    case WaitKind::EndOfFrame:
        return endOfFrame;
    case WaitKind::Until:
        // The condition is asked once in each timed pass from the ready frame on; an empty one
        // counts as met.
        return !endOfFrame && (!s.condition || s.condition());
    default:
        return false;
    }
}

void SequenceScheduler::Resume(bool endOfFrame) {
    ++iterating;
    // Sequences started while resuming wait at least until the next phase.
    for (size_t i = 0, n = states.size(); i < n; ++i) {
        // The copy keeps the state alive and stays valid when a sequence started inside Run makes
        // the vector reallocate.
        auto state = states[i];
        if (Ready(*state, endOfFrame)) Run(*state);
    }
    // Only the outermost pass erases, because removing entries in a nested one would shift the
    // indices the outer loop still uses.
    if (--iterating == 0)
        std::erase_if(states, [](const std::shared_ptr<SequenceState>& s) { return s->finished; });
}

void SequenceScheduler::ResumeTimed() {
    Resume(false);
}
void SequenceScheduler::ResumeEndOfFrame() {
    Resume(true);
}

int SequenceScheduler::Count() const {
    return static_cast<int>(
        std::count_if(states.begin(), states.end(), [](auto& s) { return !s->finished; }));
}

} // namespace Orvane::Platform
