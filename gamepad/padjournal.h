// The pads' inputs as SDL's joystick events report them: every press and
// release in order, so that one that came and went between two polls still
// counts. Plain values; the joystick service records, each window reads.
#pragma once

#include "gamepad/padstate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum PadInputKind
{
    PAD_INPUT_BUTTON,
    PAD_INPUT_AXIS,
    PAD_INPUT_HAT
};

// One input of one pad, in gJoysticks order, took value (a button 0 or 1,
// an axis position, a hat's bits).
struct PadChange
{
    size_t pad = 0;
    PadInputKind kind = PAD_INPUT_BUTTON;
    size_t index = 0;
    int value = 0;
};

// As many changes as a reader may fall behind by: more than SDL 1.2's own
// queue holds between two polls.
const size_t PAD_JOURNAL_SIZE = 256;

struct PadJournal
{
    // Every pad after the latest change.
    std::vector<PadState> pads;
    // The latest changes, the one numbered n at n % PAD_JOURNAL_SIZE.
    std::array<PadChange, PAD_JOURNAL_SIZE> changes{};
    // The number the next change gets; a new list or a resync starts a new
    // era, in which no earlier number counts.
    uint64_t next = 0;
    uint64_t era = 0;
};

// A new list of pads, or the pads read again after changes were lost.
void RestartPadJournal(PadJournal& journal, const std::vector<PadState>& pads);

// Applies the change to its pad and keeps it; one for an input the pad
// lacks, or no change at all, is dropped.
void RecordPadChange(PadJournal& journal, const PadChange& change);

// What one reader has taken in: its own copy of the pads, as of change
// number seen.
struct PadReader
{
    std::vector<PadState> pads;
    uint64_t seen = 0;
    uint64_t era = static_cast<uint64_t>(-1);
};

// The next change the reader has not seen, applied to its pads. False when
// it has seen them all; a reader of another era, or one that fell too far
// behind, catches up with the journal's pads at once and sees none of it
// (caughtUp then says so).
bool NextPadChange(const PadJournal& journal, PadReader& reader, PadChange& change, bool& caughtUp);

// Takes the journal's pads as they are now, passing over what came before:
// a window that did not take the pad meanwhile acts on none of it.
void SkipPadChanges(const PadJournal& journal, PadReader& reader);
