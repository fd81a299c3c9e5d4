// How often the pad is polled: fast while the player is using it, slowly
// otherwise, so that a pad lying idle costs one slow poll's work.
#pragma once

#include "gamepad/padstate.h"

#include <chrono>
#include <vector>

constexpr std::chrono::milliseconds PAD_POLL_PERIOD{100};
// About one frame of a 60 Hz screen.
constexpr std::chrono::milliseconds PAD_FAST_POLL_PERIOD{16};
// The pad counts as in use this long after one of its inputs changed.
constexpr std::chrono::milliseconds PAD_IN_USE_FOR{2000};

struct PadPace
{
    bool primed = false;
    // What the last change was measured from; an axis only where it last
    // moved far enough to count.
    std::vector<PadState> last;
    bool changed = false;
    long long changedAt = 0;
};

// Whether an input changed from before to now: a button or hat, or an axis
// moved a sixteenth of its range or more (a real stick's noise is less).
// Pads of another count or shape are a new list, no change.
bool PadInputChanged(std::vector<PadState>& before, const std::vector<PadState>& now);

// One poll at nowMs: the period for the polls that follow. Fast while the
// launcher is the active application and an input changed within
// PAD_IN_USE_FOR; otherwise slow, and what is held then is the new start.
std::chrono::milliseconds StepPadPace(PadPace& pace, bool active, const std::vector<PadState>& pads,
                                      long long nowMs);
