#pragma once

namespace Orvane::Platform {

// The player's wish for less motion on screen, for those who get motion-sick: punches keep their
// timing but do not swing, particle bursts are halved, and camera shakes are left out by whoever
// makes them.
class Motion {
public:
    static bool Reduced() { return reduced; }
    static void SetReduced(bool value) { reduced = value; }
    // The particles a burst of `count` emits: half of them, rounded up, with less motion.
    static int Particles(int count) { return reduced && count > 0 ? (count + 1) / 2 : count; }

private:
    static inline bool reduced = false;
};

} // namespace Orvane::Platform
