#pragma once

#include <functional>
#include <vector>

namespace Orvane::Platform {

// The reset of one piece of class-wide state (a static field, a scene singleton, a static event, a
// cache), declared beside the state itself, so that a fresh program — every test world — starts
// from all of them at once and a new one cannot be left out:
//
//     int32_t Player::BlocksDestroyed = 0;
//     static ClassState blocksDestroyedReset{[] { Player::BlocksDestroyed = 0; }};
class ClassState {
public:
    using Reset = std::function<void()>;

    explicit ClassState(Reset reset) { Resets().push_back(std::move(reset)); }
    ClassState(const ClassState&) = delete;
    ClassState& operator=(const ClassState&) = delete;

    // Every registered reset, in the order of registration (within one file, the order of the file).
    static void ResetAll() {
        for (const Reset& reset : Resets())
            reset();
    }

private:
    // Made on first use: registrations run during static initialisation, in any order of files.
    static std::vector<Reset>& Resets() {
        static std::vector<Reset> resets;
        return resets;
    }
};

} // namespace Orvane::Platform
