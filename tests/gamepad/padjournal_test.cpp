// The pads' changes in order: a reader sees each press and release once,
// however long it waited, and a reader that fell behind starts afresh.
#include "gamepad/padinput.h"
#include "gamepad/padjournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A pad at rest: 12 buttons, 6 axes and one hat, all at 0. The sizes count: the test of dropped
// changes uses index 12, 6 and 1, each just past the end of its list.
PadState Pad()
{
    PadState pad;
    pad.buttons.assign(12, 0);
    pad.axes.assign(6, 0);
    pad.hats.assign(1, 0);
    return pad;
}

// The value is the input's new state, not a step from the old one: a hat recorded with 4 reads 4
// afterwards.
PadChange Change(size_t pad, PadInputKind kind, size_t index, int value)
{
    PadChange change;
    change.pad = pad;
    change.kind = kind;
    change.index = index;
    change.value = value;
    return change;
}

// Every change the reader has not seen, as text.
std::string Read(const PadJournal& journal, PadReader& reader, bool* caughtUp = nullptr)
{
    // A change reads as pad:kind:index=value with the kind as its number, so "0:0:2=1" is button 2
    // of pad 0 going down. The expected texts therefore rely on button, axis and hat being 0, 1
    // and 2.
    std::string seen;
    PadChange change;
    bool caught = false;
    while (NextPadChange(journal, reader, change, caught))
        seen += std::to_string(change.pad) + ":" + std::to_string(change.kind) + ":" +
                std::to_string(change.index) + "=" + std::to_string(change.value) + " ";
    // One flag serves all calls of the loop, so the caller gets what the calls left in it, not one
    // answer per change.
    if (caughtUp)
        *caughtUp = caught;
    return seen;
}

} // namespace

TEST(PadJournal, EachReaderSeesEveryChangeOnceInOrder)
{
    PadJournal journal;
    RestartPadJournal(journal, {Pad(), Pad()});
    PadReader window;
    PadReader dialog;
    bool caughtUp = false;
    // The first read hands a new reader the pads as they stand. Both readers do this before
    // anything is recorded; a reader that began later would start from the later state and miss
    // the changes below.
    EXPECT_EQ(Read(journal, window, &caughtUp), "");
    EXPECT_TRUE(caughtUp) << "a new reader starts from the pads as they are";
    EXPECT_EQ(Read(journal, dialog), "");

    // Button 2 goes down and up between two reads. Its state is 0 before and after, so comparing
    // states would show nothing; the journal still has both changes.
    RecordPadChange(journal, Change(0, PAD_INPUT_BUTTON, 2, 1));
    RecordPadChange(journal, Change(0, PAD_INPUT_BUTTON, 2, 0));
    RecordPadChange(journal, Change(1, PAD_INPUT_HAT, 0, 4));
    EXPECT_EQ(Read(journal, window, &caughtUp), "0:0:2=1 0:0:2=0 1:2:0=4 ");
    EXPECT_FALSE(caughtUp);
    // A reader has pads of its own, which follow the changes as it takes them: the hat ends at 4,
    // the button is back at 0.
    EXPECT_EQ(window.pads[1].hats[0], 4);
    EXPECT_EQ(window.pads[0].buttons[2], 0);
    EXPECT_EQ(Read(journal, window), "") << "read once";

    // The dialog has not read since its first call, so it gets all four changes, while the window
    // gets only this last one.
    RecordPadChange(journal, Change(1, PAD_INPUT_AXIS, 3, -20000));
    EXPECT_EQ(Read(journal, dialog), "0:0:2=1 0:0:2=0 1:2:0=4 1:1:3=-20000 ")
        << "each reader at its own pace";
    EXPECT_EQ(Read(journal, window), "1:1:3=-20000 ");
    EXPECT_EQ(journal.pads[1].axes[3], -20000);
}

TEST(PadJournal, ChangesOfNothingAreDropped)
{
    PadJournal journal;
    RestartPadJournal(journal, {Pad()});
    PadReader reader;
    // Gets the reader's fresh start out of the way, so that the empty read at the end can only
    // mean that nothing was recorded.
    Read(journal, reader);
    const PadChange none[] = {
        Change(0, PAD_INPUT_BUTTON, 0, 0),  // as it is
        Change(0, PAD_INPUT_BUTTON, 12, 1), // no such button
        Change(0, PAD_INPUT_AXIS, 6, 100),  // no such axis
        Change(0, PAD_INPUT_HAT, 1, 1),     // no such hat
        Change(1, PAD_INPUT_BUTTON, 0, 1),  // no such pad
    };
    for (const PadChange& change : none)
        RecordPadChange(journal, change);
    // Looks at the journal itself as well as through the reader: five dropped changes must not
    // move its position.
    EXPECT_EQ(journal.next, 0u);
    EXPECT_EQ(Read(journal, reader), "");
}

TEST(PadJournal, AReaderTooFarBehindOrOfAnEarlierListStartsFromNow)
{
    PadJournal journal;
    RestartPadJournal(journal, {Pad()});
    PadReader reader;
    Read(journal, reader);
    // One change more than the journal keeps: the oldest is gone.
    for (size_t step = 0; step <= PAD_JOURNAL_SIZE; ++step)
        RecordPadChange(journal, Change(0, PAD_INPUT_AXIS, 0, static_cast<int>(step % 2 ? 1000 : -1000)));
    // The loop above includes its upper bound, so it records PAD_JOURNAL_SIZE + 1 changes. The
    // values alternate between -1000 and 1000 because a change to the same value would be dropped
    // and not fill the journal.
    bool caughtUp = false;
    EXPECT_EQ(Read(journal, reader, &caughtUp), "");
    EXPECT_TRUE(caughtUp);
    // The reader got no changes as text, yet its pads must match: starting afresh copies the state
    // instead of replaying it.
    EXPECT_EQ(reader.pads[0].axes[0], journal.pads[0].axes[0]);

    // Exactly as many as it keeps: all of them.
    for (size_t step = 0; step < PAD_JOURNAL_SIZE; ++step)
        RecordPadChange(journal, Change(0, PAD_INPUT_BUTTON, 1, static_cast<int>(step % 2 == 0)));
    // Button 1 goes 1, 0, 1 and so on from 0, so again no change is dropped and the count must be
    // exact.
    size_t seen = 0;
    PadChange change;
    while (NextPadChange(journal, reader, change, caughtUp))
        ++seen;
    EXPECT_EQ(seen, PAD_JOURNAL_SIZE);

    // This change stays unread until the restart below, which makes it worthless: its pad index
    // refers to the old list.
    RecordPadChange(journal, Change(0, PAD_INPUT_HAT, 0, 8));
    PadState replugged = Pad();
    // A button already down when the list is replaced shows in the reader's pads, but is not
    // reported as a press.
    replugged.buttons[5] = 1;
    RestartPadJournal(journal, {replugged, Pad()});
    EXPECT_EQ(Read(journal, reader, &caughtUp), "") << "the hat belonged to the list before";
    EXPECT_TRUE(caughtUp);
    // Stops the test here if the list is shorter, as the lines below index both pads.
    ASSERT_EQ(reader.pads.size(), 2u);
    EXPECT_EQ(reader.pads[0].buttons[5], 1);

    RecordPadChange(journal, Change(1, PAD_INPUT_BUTTON, 0, 1));
    // Skipping passes over the waiting change without reporting it, but the reader's pads still
    // take its value.
    SkipPadChanges(journal, reader);
    EXPECT_EQ(Read(journal, reader), "") << "skipped";
    EXPECT_EQ(reader.pads[1].buttons[0], 1);
}

// The navigation through the journal: taps that came and went between two
// polls each act once, in order; a noisy axis no input reads acts not.
TEST(PadJournal, TapsBetweenTwoPollsEachActOnce)
{
    // The changes in "between" are recorded after the first poll and before the second. "acting"
    // lists what the second poll must return, in order and with repeats.
    struct Case
    {
        const char* name;
        std::vector<PadChange> between;
        std::vector<NavInput> acting;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"the hat down and up", {Change(0, PAD_INPUT_HAT, 0, 4), Change(0, PAD_INPUT_HAT, 0, 0)}, {NAV_DOWN}},
        {"A tapped twice",
         {Change(0, PAD_INPUT_BUTTON, 0, 1), Change(0, PAD_INPUT_BUTTON, 0, 0),
          Change(0, PAD_INPUT_BUTTON, 0, 1), Change(0, PAD_INPUT_BUTTON, 0, 0)},
         {NAV_A, NAV_A}},
        {"down then right on the second pad",
         {Change(1, PAD_INPUT_HAT, 0, 4), Change(1, PAD_INPUT_HAT, 0, 0), Change(1, PAD_INPUT_HAT, 0, 2),
          Change(1, PAD_INPUT_HAT, 0, 0)},
         {NAV_DOWN, NAV_RIGHT}},
        {"the stick flicked up and back",
         {Change(0, PAD_INPUT_AXIS, 1, -30000), Change(0, PAD_INPUT_AXIS, 1, 0)},
         {NAV_UP}},
        {"the right stick's noise",
         {Change(0, PAD_INPUT_AXIS, 3, -30000), Change(0, PAD_INPUT_AXIS, 3, 30000),
          Change(0, PAD_INPUT_AXIS, 4, 0)},
         {}},
        {"a button no input reads",
         {Change(0, PAD_INPUT_BUTTON, 7, 1), Change(0, PAD_INPUT_BUTTON, 7, 0)},
         {}},
    };
    wxString texts[GAMEPAD_SLOT_COUNT];
    NavBindings bindings;
    DecodeNavBindings(texts, bindings);
    // The axis count goes on to ReplayNavigation. With no slot bound the navigation has no use for
    // axes 3 and 4, whose swings in the noise case must give nothing.
    size_t buttons = 0;
    size_t axes = 0;
    NavInputsNeeded(bindings, buttons, axes);
    for (const Case& c : cases)
    {
        // Journal, reader and tracker are new for each case, so no held input or unread change
        // leaks into the next one.
        PadJournal journal;
        RestartPadJournal(journal, {Pad(), Pad()});
        PadReader reader;
        NavTracker tracker;
        // The first poll only sets the starting state of reader and tracker. Without it, the
        // recorded changes would be taken as part of that state and none would act.
        EXPECT_TRUE(ReplayNavigation(tracker, bindings, journal, reader, axes, 0, false).empty()) << c.name;
        for (const PadChange& change : c.between)
            RecordPadChange(journal, change);
        // The pads look the same at 0 and 16 ms, so the taps are visible only in the journal:
        // button 0 going 1, 0, 1, 0 must give NAV_A twice.
        EXPECT_EQ(ReplayNavigation(tracker, bindings, journal, reader, axes, 16, false), c.acting) << c.name;
        EXPECT_TRUE(ReplayNavigation(tracker, bindings, journal, reader, axes, 32, false).empty())
            << c.name << ": acted again at the next poll";
    }
}

// No change since the last poll reads nothing, but a direction held on
// still repeats on time.
TEST(PadJournal, AHeldDirectionRepeatsWithoutAChange)
{
    wxString texts[GAMEPAD_SLOT_COUNT];
    NavBindings bindings;
    DecodeNavBindings(texts, bindings);
    PadJournal journal;
    RestartPadJournal(journal, {Pad()});
    PadReader reader;
    NavTracker tracker;
    // Sets the starting state at 0 ms with nothing held, so the hat recorded next counts as a new
    // press.
    ReplayNavigation(tracker, bindings, journal, reader, 2, 0, false);
    RecordPadChange(journal, Change(0, PAD_INPUT_HAT, 0, HAT_UP));
    EXPECT_EQ(ReplayNavigation(tracker, bindings, journal, reader, 2, 16, false),
              std::vector<NavInput>{NAV_UP});
    // Only 184 ms after the press at 16 ms, so the repeat is not due yet.
    EXPECT_TRUE(ReplayNavigation(tracker, bindings, journal, reader, 2, 200, false).empty());
    // The delay counts from the poll that saw the press, not from the last poll. No change was
    // recorded since, so the repeat must come from the tracker's held state.
    EXPECT_EQ(ReplayNavigation(tracker, bindings, journal, reader, 2, 16 + NAV_REPEAT_DELAY.count(), false),
              std::vector<NavInput>{NAV_UP});
    // Once the release is read, the held state must end; otherwise the repeat would run on at 1000
    // and 2000 ms.
    RecordPadChange(journal, Change(0, PAD_INPUT_HAT, 0, 0));
    EXPECT_TRUE(ReplayNavigation(tracker, bindings, journal, reader, 2, 1000, false).empty());
    EXPECT_TRUE(ReplayNavigation(tracker, bindings, journal, reader, 2, 2000, false).empty());
}
