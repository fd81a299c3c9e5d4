// The gamepad dialogs' decisions over sampled joystick state: the highlight
// of a slot, the input a capture tick takes, and the icon colour.
#include "gamepad/gamepaddecisions.h"
#include "settings/texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace
{

// A pad with all axes centred and all buttons up. No rest positions are set; the capture cases
// below count such an axis as resting at 0.
PadState Pad(int axes, int buttons)
{
    PadState pad;
    pad.axes.assign(static_cast<size_t>(axes), 0);
    pad.buttons.assign(static_cast<size_t>(buttons), 0);
    return pad;
}

// Takes and returns the pad by value, so calls can be nested and the shared constant pads stay as
// they are. An index the pad lacks throws from at() instead of writing past the end.
PadState WithButton(PadState pad, size_t button)
{
    pad.buttons.at(button) = 1;
    return pad;
}

PadState WithAxis(PadState pad, size_t axis, int16_t raw)
{
    pad.axes.at(axis) = raw;
    return pad;
}

// A pad opened with that axis at raw: there it rests, and there it is now.
PadState Resting(PadState pad, size_t axis, int16_t raw)
{
    // Resizing keeps rests set by an earlier call, so several axes of one pad can be given their
    // own.
    pad.rests.resize(pad.axes.size(), 0);
    pad.rests.at(axis) = raw;
    pad.axes.at(axis) = raw;
    return pad;
}

// Whether the text was accepted is not checked: rows with "" or "Button 0" want just the
// unassigned binding that is left after a refused text.
Binding Decoded(const char* text)
{
    Binding binding;
    DecodeBinding(text, binding);
    return binding;
}

// Allows exact comparison, where EXPECT_FLOAT_EQ accepts neighbouring values. Copying the bytes
// avoids reading a float through a pointer of another type.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(AxisScale, IsTheFloatNearestToOneOver32767)
{
    // These bits are 2^-15 * (1 + 2^-15), the closest a float gets to 1/32767.
    EXPECT_EQ(Bits(AXIS_SCALE), 0x38000100u);
    EXPECT_EQ(ScaledAxis(0), 0.0f);
    // The exact product is 1 - 2^-30, nearer to 1 than to the next float below it, so full
    // deflection gives 1 with no clamping.
    EXPECT_EQ(ScaledAxis(32767), 1.0f);
    EXPECT_EQ(Bits(ScaledAxis(-32768)), Bits(-32768.0f * AXIS_SCALE));
    // The negative range is one step longer, so the bottom lands slightly beyond -1. Code that
    // uses the result can't assume -1 as the limit.
    EXPECT_FLOAT_EQ(ScaledAxis(-32768), -1.0000305f);
    // A float product, not a division rounded to float: the two part here.
    EXPECT_EQ(Bits(ScaledAxis(-32672)), Bits(-32672.0f * AXIS_SCALE));
    EXPECT_NE(Bits(ScaledAxis(-32672)), Bits(static_cast<float>(-32672.0 / 32767.0)));
}

namespace
{
// One row for IsBindingHeld: the binding as stored text, and the sampled pads in order.
struct HeldCase
{
    const char* name;
    const char* binding;
    std::vector<PadState> pads;
    bool held;
};

// Two pads of different size: buttons 2 to 5 and axes 2 and 3 exist only on the first, which lets
// rows ask for an input that the other pad lacks.
const PadState pad4x6 = Pad(4, 6);
const PadState pad2x2 = Pad(2, 2);

// A stick counts as held from 24576 in its own direction: scaled, that is about 0.75002, and 24575
// is about 0.74999. One pad holding the input is enough, wherever it stands in the list, and a pad
// without that button or axis is passed over without an error and without ending the search.
const HeldCase heldCases[] = {
    {"button held", "button 3", {WithButton(pad4x6, 3)}, true},
    {"button released", "button 3", {pad4x6}, false},
    {"another button held", "button 3", {WithButton(pad4x6, 2)}, false},
    {"button beyond the pad's count", "button 6", {WithButton(pad4x6, 5)}, false},
    {"no pads", "button 0", {}, false},
    {"held on the first pad, up on the last", "button 1", {WithButton(pad4x6, 1), pad2x2}, true},
    {"up on the first pad, held on the last", "button 1", {pad4x6, WithButton(pad2x2, 1)}, true},
    {"last pad lacks the button", "button 4", {WithButton(pad4x6, 4), pad2x2}, true},
    {"positive stick at 24576", "stick 1 +", {WithAxis(pad4x6, 1, 24576)}, true},
    {"positive stick at 24575", "stick 1 +", {WithAxis(pad4x6, 1, 24575)}, false},
    {"positive stick at full", "stick 1 +", {WithAxis(pad4x6, 1, 32767)}, true},
    {"positive stick pushed the other way", "stick 1 +", {WithAxis(pad4x6, 1, -32768)}, false},
    {"negative stick at -24576", "stick 1 -", {WithAxis(pad4x6, 1, -24576)}, true},
    {"negative stick at -24575", "stick 1 -", {WithAxis(pad4x6, 1, -24575)}, false},
    {"negative stick at the bottom", "stick 1 -", {WithAxis(pad4x6, 1, -32768)}, true},
    {"negative stick pushed the other way", "stick 1 -", {WithAxis(pad4x6, 1, 32767)}, false},
    {"other axis pushed", "stick 1 +", {WithAxis(pad4x6, 0, 32767)}, false},
    {"stick beyond the pad's count", "stick 4 +", {WithAxis(pad4x6, 3, 32767)}, false},
    {"stick held on the first pad, centred on the last",
     "stick 1 +",
     {WithAxis(pad4x6, 1, 30000), pad2x2},
     true},
    {"stick centred on the first pad, held on the last",
     "stick 1 +",
     {pad4x6, WithAxis(pad2x2, 1, 30000)},
     true},
    {"last pad lacks the axis", "stick 3 -", {WithAxis(pad4x6, 3, -30000), pad2x2}, true},
    {"unassigned never held", "", {WithButton(pad4x6, 0)}, false},
    {"not a binding never held", "Button 0", {WithButton(pad4x6, 0)}, false},
};
} // namespace

TEST(SlotHighlight, AnyPadWithTheInputHoldsIt)
{
    for (const HeldCase& c : heldCases)
    {
        SCOPED_TRACE(c.name);
        // Decoded from text on each row, so the test covers the stored form and the check
        // together.
        EXPECT_EQ(IsBindingHeld(Decoded(c.binding), c.pads), c.held);
    }
}

namespace
{
struct CaptureCase
{
    const char* name;
    std::vector<PadState> now;
    const char* captured; // nullptr: the tick takes nothing
};

// The pads differ in their counts, so an index carried over from one pad to the next would show up
// as a wrong number.
const PadState pad2 = Pad(2, 4);
const PadState pad3 = Pad(3, 2);
// A trigger resting at the bottom of its range, as a real pad's does.
const PadState trigger = Resting(pad3, 2, -32768);

// An axis is taken once it is 16384 or more from its rest, and the sign is that of the movement. A
// trigger resting at -32768 is taken as "+" at -16384, a negative value, and an axis resting at
// 32767 as "-" at 16383, a positive one. Buttons of all pads are tried before any axis; within
// each kind the first pad and the lowest index win. The text names no pad, so button 0 of the
// second pad is just "button 0".
const CaptureCase captureCases[] = {
    {"nothing moved", {pad2, pad3}, nullptr},
    {"button and stick in one tick", {WithAxis(WithButton(pad2, 2), 0, 32767)}, "button 2"},
    {"button of a later pad beats a stick of an earlier one",
     {WithAxis(pad2, 0, 32767), WithButton(pad3, 1)},
     "button 1"},
    {"first pad, lowest button", {WithButton(WithButton(pad2, 3), 1), WithButton(pad3, 0)}, "button 1"},
    {"button 0 of the second pad", {pad2, WithButton(pad3, 0)}, "button 0"},
    {"16384 from rest", {WithAxis(pad2, 0, 16384)}, "stick 0 +"},
    {"16383 from rest", {WithAxis(pad2, 0, 16383)}, nullptr},
    {"-16384 from rest", {WithAxis(pad2, 1, -16384)}, "stick 1 -"},
    {"-16383 from rest", {WithAxis(pad2, 1, -16383)}, nullptr},
    {"trigger at rest", {trigger}, nullptr},
    {"trigger risen not quite half", {WithAxis(trigger, 2, -16385)}, nullptr},
    {"trigger risen half: the way it moved, not its sign", {WithAxis(trigger, 2, -16384)}, "stick 2 +"},
    {"trigger at the centre", {WithAxis(trigger, 2, 0)}, "stick 2 +"},
    {"trigger pulled full", {WithAxis(trigger, 2, 32767)}, "stick 2 +"},
    {"axis resting at the top, pushed down half", {WithAxis(Resting(pad3, 2, 32767), 2, 16383)}, "stick 2 -"},
    {"axis resting at the top, not quite half", {WithAxis(Resting(pad3, 2, 32767), 2, 16384)}, nullptr},
    {"stick resting off centre, not quite half", {WithAxis(Resting(pad2, 0, 8000), 0, 24383)}, nullptr},
    {"stick resting off centre, half", {WithAxis(Resting(pad2, 0, 8000), 0, 24384)}, "stick 0 +"},
    {"a stick held where it rests", {Resting(pad2, 1, 32767)}, nullptr},
    {"axis 0 of the second pad", {pad2, WithAxis(pad3, 0, 20000)}, "stick 0 +"},
    // Each pad's axes against its own rests, not against a running count
    // over all pads.
    {"second pad's axis against its own rest",
     {Resting(pad2, 1, 32767), WithAxis(pad3, 1, 32767)},
     "stick 1 +"},
    {"second pad resting where the first is pushed", {pad2, Resting(pad3, 0, 32767)}, nullptr},
    {"first moved axis in order wins", {WithAxis(pad2, 1, -20000), WithAxis(pad3, 0, 20000)}, "stick 1 -"},
};
} // namespace

TEST(CaptureTick, TakesTheFirstInputFound)
{
    for (const CaptureCase& c : captureCases)
    {
        SCOPED_TRACE(c.name);
        // No row expects this value, so a write on a tick that takes nothing is noticed.
        wxString result = "button 9";
        const bool taken = CaptureInput(c.now, result);
        if (c.captured)
        {
            EXPECT_TRUE(taken);
            EXPECT_EQ(result, c.captured);
        }
        else
        {
            EXPECT_FALSE(taken);
            EXPECT_EQ(result, "button 9") << "changed without a capture";
        }
    }
}

// Wherever an axis rests and wherever it is moved, what a capture takes
// from it is not held once the axis is back at rest: no binding captured
// can act, or light its icon, while the pad is left alone.
TEST(CaptureTick, NoCapturedStickIsHeldAtRest)
{
    // Both ends of the range, the centre and its neighbours, and the two thresholds: 16384 for a
    // capture and 24576 for a hold.
    const int16_t rests[] = {-32768, -32767, -24576, -16384, -8192, -1, 0, 1, 8000, 16384, 24576, 32767};
    int captures = 0;
    for (int16_t rest : rests)
    {
        // The two thresholds make this work. From a rest of 8000 a capture of "+" needs 24384, but
        // 8000 itself is far below the 24576 that holds it. From a rest of 24576 "+" would need
        // 40960, which an axis can't reach, so only "-" can be captured there.
        const PadState atRest = Resting(Pad(1, 0), 0, rest);
        // Counted in an int, because adding 97 near 32767 would overflow an int16_t. The step
        // gives 676 positions for each rest.
        for (int raw = -32768; raw <= 32767; raw += 97)
        {
            wxString result;
            // Calls the stick part directly, as this pad has no buttons.
            if (!EvaluatePadSticks({WithAxis(atRest, 0, static_cast<int16_t>(raw))}, result))
                continue;
            ++captures;
            EXPECT_FALSE(IsBindingHeld(Decoded(result.utf8_str()), {atRest}))
                << result << " from a rest of " << rest << ", moved to " << raw;
        }
    }
    // Positions that capture nothing are skipped above, so without this count the test would pass
    // even if no stick were ever captured.
    EXPECT_GT(captures, 1000);
}

TEST(CaptureTick, AHatIsNoInputButIsNoticed)
{
    PadState pad = Pad(2, 2);
    pad.hats = {0, 0};
    // A pad given no hats and one whose hats are centred both count as not moved.
    EXPECT_FALSE(AnyHatMoved({Pad(2, 2), pad}));
    // Set on the last hat of the last pad, so a check that stops at the first of either would miss
    // it.
    pad.hats[1] = 0x04;
    EXPECT_TRUE(AnyHatMoved({Pad(2, 2), pad}));
    wxString result;
    EXPECT_FALSE(CaptureInput({pad}, result));
}

// Being unassigned comes before being highlighted: a slot with no usable binding stays red even
// when the highlight is on. "stick 0" has no direction and "button x" no number, so both count as
// unassigned.
TEST(SlotColour, RedUnassignedGreenAssignedBlueHeld)
{
    struct
    {
        const char* binding;
        bool highlighted;
        IconColour colour;
    } const cases[] = {
        {"", false, ICON_RED},
        {"", true, ICON_RED},
        {"stick 0", false, ICON_RED},
        {"button x", true, ICON_RED},
        {"button 0", false, ICON_GREEN},
        {"button 0", true, ICON_BLUE},
        {"stick 2 -", false, ICON_GREEN},
        {"stick 2 +", true, ICON_BLUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.binding);
        SCOPED_TRACE(c.highlighted);
        // The colour depends on the kind of binding and the highlight alone, not on the button or
        // axis number.
        EXPECT_EQ(SlotColour(Decoded(c.binding).kind, c.highlighted), c.colour);
    }
}

// What a screen reader says of a slot in place of its colour.
TEST(SlotDescription, BindingInWords)
{
    struct Case
    {
        const char* binding;
        int lang;
        const wchar_t* words;
    };
    // The words for a minus direction end in U+2212, not the hyphen of the stored text; it is
    // written as an escape because the two look alike in an editor. A language number outside the
    // table, such as 99, gets English.
    const Case cases[] = {
        {"button 3", LANGUAGE_ENGLISH, L"button 3"},
        {"button 0", LANGUAGE_JAPANESE, L"ボタン 0"},
        {"stick 1 -", LANGUAGE_ENGLISH, L"stick 1 \u2212"},
        {"stick 12 +", LANGUAGE_ENGLISH, L"stick 12 +"},
        {"stick 2 -", LANGUAGE_TCHINESE, L"搖桿 2 \u2212"},
        {"stick 0 +", LANGUAGE_GERMAN, L"Achse 0 +"},
        {"", LANGUAGE_ENGLISH, L"not assigned"},
        {"", LANGUAGE_KOREAN, L"지정 안 됨"},
        // Hand-edited text that is no binding shows red: unassigned.
        {"button", LANGUAGE_ENGLISH, L"not assigned"},
        {"stick 1", LANGUAGE_FRENCH, L"non assigné"},
        {"button 4", 99, L"button 4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BindingInWords(c.binding, c.lang), wxString(c.words)) << c.binding << " " << c.lang;
}

TEST(OneInputOneSlot, SameInputComparesDecodedForms)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool same;
    };
    // Two unassigned slots are never the same input. If they were, each empty slot would look like
    // a holder of whatever empty text is assigned.
    const Case cases[] = {
        {"button 3", "button 3", true},
        {"button  3", "button 3", true}, // hand-edited spacing
        {" stick 1 - ", "stick 1 -", true},
        {"stick 1 x", "stick 1 -", true}, // any direction but "+" is minus
        {"button 3", "button 4", false},
        {"stick 1 +", "stick 1 -", false},
        {"stick 3 +", "button 3", false},
        {"stick 0 -", "button 0", false},
        {"", "", false},
        {"button 3", "", false},
        {"Button 3", "Button 3", false}, // no binding at all
        {"stick 2", "stick 2", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SameInput(c.a, c.b), c.same) << '"' << c.a << "\" vs \"" << c.b << '"';
        // Asked both ways round, since the answer must not depend on which slot is named first.
        EXPECT_EQ(SameInput(c.b, c.a), c.same) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

namespace
{
// Slots and texts before and after one capture. Only the assigned slots are listed, and holders
// are the other slots expected to hold the captured input.
struct SwapCase
{
    const char* name;
    std::vector<std::pair<size_t, const char*>> before;
    size_t slot;
    const char* captured;
    std::vector<size_t> holders;
    std::vector<std::pair<size_t, const char*>> after;
};

// Slots that are not listed stay empty. Comparing whole maps therefore also catches a change to a
// slot the row does not mention.
std::vector<wxString> Map(const std::vector<std::pair<size_t, const char*>>& cells)
{
    std::vector<wxString> map(GAMEPAD_SLOT_COUNT);
    for (const auto& cell : cells)
        map.at(cell.first) = cell.second;
    return map;
}
} // namespace

// The slot's old binding goes to the first other holder and any further holders are emptied. With
// "button 0" on 6 and "button 1" on 7, capturing "button 0" for 7 leaves "button 1" on 6. The slot
// being assigned is never among its own holders, and an empty capture has none, so it only clears
// that slot.
TEST(OneInputOneSlot, OkaySwapsWithTheSlotThatHeldTheInput)
{
    // Slots: 0 up, 5 start, 6 a, 7 b, 9 y.
    const SwapCase cases[] = {
        {"free input", {{6, "button 0"}}, 7, "button 1", {}, {{6, "button 0"}, {7, "button 1"}}},
        {"swap", {{6, "button 0"}, {7, "button 1"}}, 7, "button 0", {6}, {{6, "button 1"}, {7, "button 0"}}},
        {"unassigned slot leaves the other empty", {{6, "button 0"}}, 7, "button 0", {6}, {{7, "button 0"}}},
        {"compared decoded",
         {{6, "button  0"}, {7, "stick 1 +"}},
         7,
         "button 0",
         {6},
         {{6, "stick 1 +"}, {7, "button 0"}}},
        {"other direction is another input",
         {{0, "stick 1 -"}},
         5,
         "stick 1 +",
         {},
         {{0, "stick 1 -"}, {5, "stick 1 +"}}},
        {"same input again", {{6, "button 0"}}, 6, "button 0", {}, {{6, "button 0"}}},
        {"cleared capture takes nothing", {{6, "button 0"}, {7, "button 0"}}, 7, "", {}, {{6, "button 0"}}},
        {"a hand-edited string moves as it is",
         {{6, "button 0"}, {7, "Button 9"}},
         7,
         "button 0",
         {6},
         {{6, "Button 9"}, {7, "button 0"}}},
        // An old file with the input on two other slots: the first gets the
        // old binding, the second none, so the input ends on one slot.
        {"two holders",
         {{0, "button 2"}, {7, "stick 0 +"}, {9, "button 2"}},
         7,
         "button 2",
         {0, 9},
         {{0, "stick 0 +"}, {7, "button 2"}}},
        // This slot already had the input besides another: giving it back
        // would leave it on two slots.
        {"shared with this slot", {{6, "button 4"}, {7, "button 4"}}, 7, "button 4", {6}, {{7, "button 4"}}},
    };
    for (const SwapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString map[GAMEPAD_SLOT_COUNT];
        const std::vector<wxString> before = Map(c.before);
        // Fits exactly, because Map returns GAMEPAD_SLOT_COUNT strings, empty ones included.
        std::copy(before.begin(), before.end(), map);
        // Asked before the assignment, which changes the very bindings it looks for.
        EXPECT_EQ(SlotsHoldingInput(map, c.slot, c.captured), c.holders);
        AssignCapture(map, c.slot, c.captured);
        EXPECT_EQ(std::vector<wxString>(std::begin(map), std::end(map)), Map(c.after));
    }
}

TEST(PadCaptureGate, AnInputHeldAtOpeningCountsOnlyAfterItsRelease)
{
    PadState first = Resting(Pad(4, 8), 3, -32768); // axis 3: a trigger
    PadState second = Pad(2, 4);
    first.buttons[0] = 1;   // the A that opened the dialog
    first.axes[2] = 32767;  // a stick held over
    second.axes[1] = 10000; // less than half off its rest: not held
    std::vector<PadState> pads = {first, second};
    // Taken once, before the first tick. WithoutHeldAtOpen updates it as inputs are let go, so the
    // same object has to go through all the ticks.
    HeldAtOpen held = InputsHeldAtOpen(pads);

    struct Tick
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*move)(std::vector<PadState>& pads);
        const char* captured; // "" for none
    };
    // The rows are one sequence, each changing the pads the previous one left, so they can't be
    // reordered or removed singly. The A button stays down until its own release, yet the fifth
    // row captures the stick: a held input is hidden, not allowed to block others. At 16384 the
    // stick is still half its range out and so still held; centring it frees it for the next push.
    const Tick ticks[] = {
        {"all as at opening", [](std::vector<PadState>&) {}, ""},
        {"held stick pushed on", [](std::vector<PadState>& p) { p[0].axes[2] = 30000; }, ""},
        {"held stick not yet back within half", [](std::vector<PadState>& p) { p[0].axes[2] = 16384; }, ""},
        {"held stick released to centre: no capture", [](std::vector<PadState>& p) { p[0].axes[2] = 0; }, ""},
        {"then pushed again", [](std::vector<PadState>& p) { p[0].axes[2] = 20000; }, "stick 2 +"},
        {"released", [](std::vector<PadState>& p) { p[0].axes[2] = 0; }, ""},
        {"A still held", [](std::vector<PadState>&) {}, ""},
        {"A released", [](std::vector<PadState>& p) { p[0].buttons[0] = 0; }, ""},
        {"A pressed again", [](std::vector<PadState>& p) { p[0].buttons[0] = 1; }, "button 0"},
        {"A up, the trigger rises not quite half",
         [](std::vector<PadState>& p)
         {
             // Released in the same step, because a button is taken before any stick and would
             // hide what the trigger does.
             p[0].buttons[0] = 0;
             // 16383 from the rest at -32768, one short of a capture.
             p[0].axes[3] = -16385;
         },
         ""},
        {"the trigger on to half", [](std::vector<PadState>& p) { p[0].axes[3] = -16384; }, "stick 3 +"},
        {"the trigger released", [](std::vector<PadState>& p) { p[0].axes[3] = -32768; }, ""},
        {"the unheld axis moved half from its rest", [](std::vector<PadState>& p) { p[1].axes[1] = -16384; },
         "stick 1 -"},
    };
    for (const Tick& tick : ticks)
    {
        // Changes the pads in place, so the effect lasts into later ticks.
        tick.move(pads);
        wxString result;
        const bool found = CaptureInput(WithoutHeldAtOpen(held, pads), result);
        EXPECT_EQ(found ? result : wxString(), wxString(tick.captured)) << tick.name;
    }
}

// A trigger pulled when the capture opens is held until back within half
// its range of its rest; a trigger at rest is not held at all.
TEST(PadCaptureGate, ATriggerIsHeldByItsDistanceFromRest)
{
    const PadState resting = Resting(Pad(6, 0), 4, -32768);
    // At -32768 the trigger is at an end of its range but 0 from its rest, so none of the six axes
    // counts as held.
    EXPECT_EQ(InputsHeldAtOpen({resting}).axes[0], std::vector<bool>(6, false));

    std::vector<PadState> pads = {WithAxis(resting, 4, 32767)};
    HeldAtOpen held = InputsHeldAtOpen(pads);
    EXPECT_TRUE(held.axes[0][4]);
    wxString result;
    // These are 65535, 32768 and 16384 from the rest. All are at least half the range, so the
    // trigger stays held and hidden.
    for (int16_t raw : {32767, 0, -16384})
    {
        pads[0].axes[4] = raw;
        EXPECT_FALSE(CaptureInput(WithoutHeldAtOpen(held, pads), result)) << raw;
    }
    // Now 16383 away. This call both frees the trigger and captures nothing, because the distance
    // that ends the hold is also too small for a capture.
    pads[0].axes[4] = -16385;
    EXPECT_FALSE(CaptureInput(WithoutHeldAtOpen(held, pads), result));
    EXPECT_FALSE(held.axes[0][4]);
    // The same position that was ignored above is taken now that the trigger has been let go once.
    pads[0].axes[4] = 0;
    EXPECT_TRUE(CaptureInput(WithoutHeldAtOpen(held, pads), result));
    EXPECT_EQ(result, "stick 4 +");
}

TEST(PadCaptureGate, NothingHeldChangesNothing)
{
    std::vector<PadState> pads = {Pad(2, 2)};
    // A slight drift, too small to be held or captured, which has to come through as it is and not
    // be reset to 0.
    pads[0].axes[0] = 100;
    HeldAtOpen held = InputsHeldAtOpen(pads);
    const std::vector<PadState> seen = WithoutHeldAtOpen(held, pads);
    EXPECT_EQ(seen[0].axes, pads[0].axes);
    EXPECT_EQ(seen[0].buttons, pads[0].buttons);
}

TEST(PadCapture, ReleaseConfirmsAndATwoSecondHoldCancels)
{
    struct Tick
    {
        // Time is handed to StepPadCapture with each tick, so the test needs no waiting.
        long long ms;
        const char* input; // nullptr for nothing taken
        CaptureOutcome outcome;
    };
    struct Timeline
    {
        const char* name;
        std::vector<Tick> ticks;
    };
    // A hold is counted from the first tick with that input and cancels at exactly 2000 ms:
    // pressed at 100, it still waits at 2099 and cancels at 2100. A change of input restarts the
    // count, so "stick 1 -" from 1900 still waits at 3800, although an input has been down since
    // 100. A release before then confirms, and with nothing pressed yet there is no time limit.
    const Timeline timelines[] = {
        {"nothing pressed waits", {{0, nullptr, CAPTURE_WAIT}, {5000, nullptr, CAPTURE_WAIT}}},
        {"press and release confirms",
         {{0, nullptr, CAPTURE_WAIT},
          {100, "button 3", CAPTURE_WAIT},
          {300, "button 3", CAPTURE_WAIT},
          {400, nullptr, CAPTURE_CONFIRM}}},
        {"a hold of two seconds cancels",
         {{100, "button 3", CAPTURE_WAIT},
          {2099, "button 3", CAPTURE_WAIT},
          {2100, "button 3", CAPTURE_CANCEL}}},
        {"another input starts the hold anew",
         {{100, "button 3", CAPTURE_WAIT},
          {1900, "stick 1 -", CAPTURE_WAIT},
          {3800, "stick 1 -", CAPTURE_WAIT},
          {3900, "stick 1 -", CAPTURE_CANCEL}}},
        {"the last input taken is confirmed",
         {{100, "button 3", CAPTURE_WAIT}, {200, "button 5", CAPTURE_WAIT}, {300, nullptr, CAPTURE_CONFIRM}}},
    };
    for (const Timeline& timeline : timelines)
    {
        // A fresh state for each timeline, so that no input or start time carries over.
        PadCapture capture;
        wxString last;
        for (const Tick& tick : timeline.ticks)
        {
            const bool found = tick.input != nullptr;
            EXPECT_EQ(StepPadCapture(capture, found, found ? tick.input : "", tick.ms), tick.outcome)
                << timeline.name << " at " << tick.ms << " ms";
            if (found)
                last = tick.input;
        }
        // The input has to outlast the tick of the release, on which nothing is passed in, because
        // that is the one being confirmed.
        EXPECT_EQ(capture.input, last) << timeline.name;
    }
}

// The texts that tell a player how long to hold give the figure in words of
// their own: each must say the hold that StepPadCapture counts.
TEST(PadCapture, HoldTextsSayTheHoldThatCancels)
{
    struct HoldWords
    {
        long long seconds;
        // In the help and the swap note, in language order; a language
        // added without its words leaves a null.
        const wchar_t* spelled[LANGUAGE_COUNT];
    };
    // One row for each length of hold whose wording is known. A different hold needs a row of its
    // own here as well as new texts.
    const HoldWords written[] = {
        {2,
         {L"two seconds", L"兩秒", L"deux secondes", L"zwei Sekunden", L"due secondi", L"2秒", L"2초",
          L"dos segundos", L"dois segundos"}},
    };
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(CAPTURE_CANCEL_HOLD);
    // The cast to seconds cuts off a fraction, so converting back shows whether one was lost. The
    // texts could not state such a hold in whole seconds.
    ASSERT_EQ(std::chrono::milliseconds(seconds), CAPTURE_CANCEL_HOLD) << "a hold of whole seconds";
    const HoldWords* words = nullptr;
    // Stays null if no row has this number of seconds.
    for (const HoldWords& candidate : written)
        words = candidate.seconds == seconds.count() ? &candidate : words;
    ASSERT_NE(words, nullptr) << "the hold texts do not say " << seconds.count() << " seconds";
    const wxString figure = wxString::Format("%lld", static_cast<long long>(seconds.count()));
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        // An initialiser shorter than LANGUAGE_COUNT leaves the remaining pointers null, which
        // would otherwise go straight into wxString.
        ASSERT_NE(words->spelled[lang], nullptr) << "no words for language " << lang;
        // A sentence may start with the figure: German capitalises it then.
        const wxString spelled = wxString(words->spelled[lang]).Lower();
        EXPECT_TRUE(textBible[TEXT_CAPTURE_PAD_HELP][lang].Lower().Contains(spelled)) << lang;
        EXPECT_TRUE(textBible[TEXT_HOLD_CHANGES_NOTHING][lang].Lower().Contains(spelled)) << lang;
        // The legend gives the hold as a digit, so there is no case to level out.
        EXPECT_TRUE(textBible[TEXT_LEGEND_CAPTURE][lang].Contains(figure)) << lang;
    }
}
