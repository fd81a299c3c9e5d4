/*
 * Chooses how long the window waits between polls and finds out whether an input is held, which is
 * one of the facts that choice rests on. The journal's form of PadInputHeld runs the full scan of
 * the pads only when its cache no longer matches the journal.
 */
#include "gamepad/padpace.h"

#include "gamepad/gamepaddecisions.h"

#include <algorithm>

std::chrono::milliseconds PollPeriodFor(const PadPollState& state)
{
    // With no pad open, allWatched alone must not stop the poll, hence the count.
    if (state.openPads > 0 && state.allWatched && !state.held && !state.padWindowOpen && !state.awaited)
        return PAD_NO_POLL;
    return state.active && (state.openPads > 0 || state.awaited) ? PAD_FAST_POLL_PERIOD : PAD_POLL_PERIOD;
}

static bool Held(const PadState& pad)
{
    const auto nonZero = [](uint8_t value) { return value != 0; };
    if (std::any_of(pad.buttons.begin(), pad.buttons.end(), nonZero) ||
        std::any_of(pad.hats.begin(), pad.hats.end(), nonZero))
        return true;
    for (size_t axis = 0; axis < pad.axes.size(); ++axis)
    {
        // Both directions are asked, since an axis can leave its rest either way.
        if (AxisFromRest(pad, axis, false) >= RELEASE_THRESHOLD ||
            AxisFromRest(pad, axis, true) >= RELEASE_THRESHOLD)
            return true;
    }
    return false;
}

bool PadInputHeld(const std::vector<PadState>& pads)
{
    return std::any_of(pads.begin(), pads.end(), Held);
}

bool PadInputHeld(const PadJournal& journal, PadHeldCache& cache)
{
    // The default era is the largest 64-bit value, so a new cache does not match a journal whose
    // era counts up from a small number, and the first call scans.
    if (cache.era != journal.era || cache.next != journal.next)
    {
        cache.era = journal.era;
        cache.next = journal.next;
        cache.held = PadInputHeld(journal.pads);
    }
    return cache.held;
}
