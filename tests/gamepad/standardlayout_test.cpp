// A recognised pad's standard layout and its own buttons, as tables over
// layouts written the way SDL 2 reports real pads.
#include "gamepad/padinput.h"
#include "gamepad/standardlayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A pad as the list of opened pads holds it, for what reads only its layout.
struct Listed
{
    PadLayout layout;
};

PadSource Button(int index)
{
    PadSource source;
    source.kind = SOURCE_BUTTON;
    source.index = index;
    return source;
}

PadSource Axis(int index)
{
    PadSource source;
    source.kind = SOURCE_AXIS;
    source.index = index;
    return source;
}

PadSource Hat(int bits)
{
    PadSource source;
    source.kind = SOURCE_HAT;
    source.hatBits = bits;
    return source;
}

// SDL 2's entry for an Xbox 360 pad on Linux: the D-pad is hat 0.
PadLayout Xbox360()
{
    PadLayout layout;
    layout.known = true;
    PadSource(&c)[PAD_CONTROL_COUNT] = layout.controls;
    c[PAD_A] = Button(0);
    c[PAD_B] = Button(1);
    c[PAD_X] = Button(2);
    c[PAD_Y] = Button(3);
    c[PAD_BACK] = Button(6);
    c[PAD_START] = Button(7);
    c[PAD_LEFT_SHOULDER] = Button(4);
    c[PAD_RIGHT_SHOULDER] = Button(5);
    c[PAD_DPAD_UP] = Hat(1);
    c[PAD_DPAD_DOWN] = Hat(4);
    c[PAD_DPAD_LEFT] = Hat(8);
    c[PAD_DPAD_RIGHT] = Hat(2);
    c[PAD_LEFT_X] = Axis(0);
    c[PAD_LEFT_Y] = Axis(1);
    return layout;
}

// SDL 2's entry for a PS3 pad on Linux: the D-pad is buttons 13 to 16.
PadLayout Ps3()
{
    PadLayout layout;
    layout.known = true;
    PadSource(&c)[PAD_CONTROL_COUNT] = layout.controls;
    c[PAD_A] = Button(0);
    c[PAD_B] = Button(1);
    c[PAD_X] = Button(3);
    c[PAD_Y] = Button(2);
    c[PAD_BACK] = Button(8);
    c[PAD_START] = Button(9);
    c[PAD_LEFT_SHOULDER] = Button(4);
    c[PAD_RIGHT_SHOULDER] = Button(5);
    c[PAD_DPAD_UP] = Button(13);
    c[PAD_DPAD_DOWN] = Button(14);
    c[PAD_DPAD_LEFT] = Button(15);
    c[PAD_DPAD_RIGHT] = Button(16);
    c[PAD_LEFT_X] = Axis(0);
    c[PAD_LEFT_Y] = Axis(1);
    return layout;
}

std::vector<std::string> Slots(const wxString (&bindings)[GAMEPAD_SLOT_COUNT])
{
    std::vector<std::string> slots;
    for (const wxString& binding : bindings)
        slots.push_back(binding.ToStdString());
    return slots;
}
} // namespace

TEST(StandardLayout, FillsTheTwelveSlotsFromThePadsOwnLayout)
{
    struct Case
    {
        const char* pad;
        PadLayout layout;
        std::vector<std::string> slots; // Up, Down, Left, Right, Back, Start, A, B, X, Y, shoulders
    };
    PadLayout swappedStick = Xbox360();
    swappedStick.controls[PAD_LEFT_X] = Axis(3);
    swappedStick.controls[PAD_LEFT_Y] = Axis(4);
    PadLayout mixed = Ps3();
    mixed.controls[PAD_DPAD_LEFT] = Hat(8);
    mixed.controls[PAD_Y] = Axis(5);
    mixed.controls[PAD_BACK] = PadSource();
    PadLayout noStick = Xbox360();
    noStick.controls[PAD_LEFT_Y] = PadSource();
    const Case cases[] = {
        {"D-pad a hat: the left stick",
         Xbox360(),
         {"stick 1 -", "stick 1 +", "stick 0 -", "stick 0 +", "button 6", "button 7", "button 0", "button 1",
          "button 2", "button 3", "button 4", "button 5"}},
        {"D-pad buttons",
         Ps3(),
         {"button 13", "button 14", "button 15", "button 16", "button 8", "button 9", "button 0", "button 1",
          "button 3", "button 2", "button 4", "button 5"}},
        {"the mapping's axis numbers",
         swappedStick,
         {"stick 4 -", "stick 4 +", "stick 3 -", "stick 3 +", "button 6", "button 7", "button 0", "button 1",
          "button 2", "button 3", "button 4", "button 5"}},
        // A face button on an axis has no direction to bind; a missing one
        // leaves its slot empty; each direction is decided on its own.
        {"what cannot be bound is left empty",
         mixed,
         {"button 13", "button 14", "stick 0 -", "button 16", "", "button 9", "button 0", "button 1",
          "button 3", "", "button 4", "button 5"}},
        {"no stick axis behind a hat",
         noStick,
         {"", "", "stick 0 -", "stick 0 +", "button 6", "button 7", "button 0", "button 1", "button 2",
          "button 3", "button 4", "button 5"}},
    };
    for (const Case& c : cases)
    {
        wxString bindings[GAMEPAD_SLOT_COUNT] = {"button 9", "x"};
        ASSERT_TRUE(StandardLayout(c.layout, bindings)) << c.pad;
        EXPECT_EQ(Slots(bindings), c.slots) << c.pad;
    }
}

TEST(StandardLayout, NothingForAPadTheDatabaseDoesNotKnow)
{
    PadLayout unknown = Ps3();
    unknown.known = false;
    wxString bindings[GAMEPAD_SLOT_COUNT] = {"button 9", "stick 2 +"};
    EXPECT_FALSE(StandardLayout(unknown, bindings));
    EXPECT_EQ(bindings[0], "button 9");
    EXPECT_EQ(bindings[1], "stick 2 +");

    EXPECT_EQ(RecognisedLayout(std::vector<Listed>()), nullptr);
    EXPECT_EQ(RecognisedLayout(std::vector<Listed>{{PadLayout()}, {PadLayout()}}), nullptr);
}

TEST(StandardLayout, TheFirstRecognisedPadCounts)
{
    // The first pad SDL 2 knows counts, whatever stands before it.
    const std::vector<Listed> pads = {{PadLayout()}, {Ps3()}, {Xbox360()}};
    EXPECT_EQ(RecognisedLayout(pads), &pads[1].layout);
}

// A, B and Start of a recognised pad are its own a, b and start whatever
// the bindings; other pads keep the fixed defaults.
TEST(StandardLayout, UnboundABAndStartFollowThePadsOwnButtons)
{
    PadState known;
    known.buttons.assign(10, 0);
    known.ownA = 2;
    known.ownB = 3;
    known.ownStart = 9;
    PadState unknown;
    unknown.buttons.assign(10, 0);

    struct Case
    {
        const char* what;
        bool recognised;
        int button;
        const char* boundSlotX; // X's binding, "" for none
        NavInput acting;        // NAV_INPUT_COUNT for none
    };
    const Case cases[] = {
        {"own a", true, 2, "", NAV_A},
        {"own b", true, 3, "", NAV_B},
        {"own start launches", true, 9, "", NAV_START},
        {"button 0 is not a on that pad", true, 0, "", NAV_INPUT_COUNT},
        {"own start acts though X is bound to it", true, 9, "button 9", NAV_START},
        {"unknown pad: button 0", false, 0, "", NAV_A},
        {"unknown pad: button 1", false, 1, "", NAV_B},
        {"unknown pad: no start", false, 9, "", NAV_INPUT_COUNT},
    };
    for (const Case& c : cases)
    {
        PadState pad = c.recognised ? known : unknown;
        pad.buttons[static_cast<size_t>(c.button)] = 1;
        wxString bindings[GAMEPAD_SLOT_COUNT];
        bindings[SLOT_X] = c.boundSlotX;
        NavBindings decoded;
        DecodeNavBindings(bindings, decoded);
        NavAxes axes;
        const NavHeld held = HeldNavInputs(decoded, {pad}, axes);
        for (int input = NAV_A; input < NAV_INPUT_COUNT; ++input)
            EXPECT_EQ(held[input], input == c.acting) << c.what << ", input " << input;
    }
}
