/*
 * Keeps the pads' current state beside a ring of their latest changes, which each reader replays
 * at its own pace onto its own copy. Recording and replaying share one apply step, so a reader
 * that has taken every change ends with the journal's pads.
 */
#include "gamepad/padjournal.h"

void RestartPadJournal(PadJournal& journal, const std::vector<PadState>& pads)
{
    journal.pads = pads;
    // Numbers start again at 0 below, so a reader's old count can lie past next; only the era
    // shows that it is stale.
    ++journal.era;
    journal.next = 0;
}

// False where the pad lacks the input, or it holds that value already.
static bool Apply(std::vector<PadState>& pads, const PadChange& change)
{
    if (change.pad >= pads.size())
        return false;
    PadState& pad = pads[change.pad];
    switch (change.kind)
    {
    case PAD_INPUT_BUTTON:
        if (change.index >= pad.buttons.size() || pad.buttons[change.index] == (change.value != 0))
            return false;
        pad.buttons[change.index] = change.value != 0;
        return true;
    case PAD_INPUT_AXIS:
        if (change.index >= pad.axes.size() || pad.axes[change.index] == change.value)
            return false;
        pad.axes[change.index] = static_cast<int16_t>(change.value);
        return true;
    case PAD_INPUT_HAT:
        if (change.index >= pad.hats.size() || pad.hats[change.index] == change.value)
            return false;
        pad.hats[change.index] = static_cast<uint8_t>(change.value);
        return true;
    }
    return false;
}

void RecordPadChange(PadJournal& journal, const PadChange& change)
{
    // A repeated value stops here and uses up no slot of the ring.
    if (!Apply(journal.pads, change))
        return;
    journal.changes[journal.next % PAD_JOURNAL_SIZE] = change;
    ++journal.next;
}

bool NextPadChange(const PadJournal& journal, PadReader& reader, PadChange& change, bool& caughtUp)
{
    caughtUp = false;
    // Exactly 256 behind still works: with next 300 and seen 44, slot 44 keeps change 44 until
    // change 300 overwrites it.
    if (reader.era != journal.era || journal.next - reader.seen > PAD_JOURNAL_SIZE)
    {
        SkipPadChanges(journal, reader);
        caughtUp = true;
        return false;
    }
    if (reader.seen == journal.next)
        return false;
    change = journal.changes[reader.seen % PAD_JOURNAL_SIZE];
    ++reader.seen;
    Apply(reader.pads, change);
    return true;
}

void SkipPadChanges(const PadJournal& journal, PadReader& reader)
{
    reader.pads = journal.pads;
    reader.seen = journal.next;
    reader.era = journal.era;
}
