// How often the window polls the pads: as fast as a screen's frame while
// the launcher can act on them, and not at all where every pad wakes the
// launcher itself when it sends.
#pragma once

#include "gamepad/padjournal.h"
#include "gamepad/padstate.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::chrono::milliseconds PAD_POLL_PERIOD{100};
// About one frame of a 60 Hz screen: a tap of 20 ms falls on a poll.
constexpr std::chrono::milliseconds PAD_FAST_POLL_PERIOD{16};
// No poll at all.
constexpr std::chrono::milliseconds PAD_NO_POLL{0};

struct PadPollState
{
    // A launcher window, a message box included, is the active one.
    bool active = false;
    size_t openPads = 0;
    // Every open pad's device node is watched: it wakes the launcher when
    // the pad sends.
    bool allWatched = false;
    // A gamepad dialog, the keyboard or a message is open: their own polls
    // follow this one.
    bool padWindowOpen = false;
    // A capture waits for one input.
    bool awaited = false;
    // An input is held now (PadInputHeld): a held direction repeats and a
    // held capture input leaves it, both on time.
    bool held = false;
};

// The period of the window's poll: PAD_NO_POLL while every pad is watched
// and nothing is held or open; PAD_FAST_POLL_PERIOD while the launcher is
// active; PAD_POLL_PERIOD otherwise.
std::chrono::milliseconds PollPeriodFor(const PadPollState& state);

// A button or hat held, or an axis a quarter of its range or more from
// its rest, on any pad.
bool PadInputHeld(const std::vector<PadState>& pads);

// The same for the journal's pads, looked at again only after a change:
// an idle poll reads no input for it.
struct PadHeldCache
{
    uint64_t era = static_cast<uint64_t>(-1);
    uint64_t next = 0;
    bool held = false;
};
bool PadInputHeld(const PadJournal& journal, PadHeldCache& cache);
