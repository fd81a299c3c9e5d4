/*
 * Checks the text form of gamepad bindings from both sides: the fixed key name of each slot, and
 * the strings that describe a button or a stick direction. A table of texts pins down what
 * DecodeBinding accepts, refuses and writes to its output. The last test then feeds the output of
 * ButtonBinding and StickBinding through the same decoder, so writer and reader cannot drift
 * apart.
 */
#include "settings/bindingmap.h"

#include <gtest/gtest.h>

#include <iterator>

TEST(Bindings, SlotKeys)
{
    const struct
    {
        GamepadSlot slot;
        const char* key;
    } keys[] = {
        {SLOT_UP, "up"},
        {SLOT_DOWN, "down"},
        {SLOT_LEFT, "left"},
        {SLOT_RIGHT, "right"},
        {SLOT_BACK, "back"},
        {SLOT_START, "start"},
        {SLOT_A, "a"},
        {SLOT_B, "b"},
        {SLOT_X, "x"},
        {SLOT_Y, "y"},
        {SLOT_LEFT_SHOULDER, "leftshoulder"},
        {SLOT_RIGHT_SHOULDER, "rightshoulder"},
    };
    // A slot added to the enum without a row here stops the build.
    static_assert(std::size(keys) == GAMEPAD_SLOT_COUNT, "one key per slot");
    // The slot value is the index into buttonNames, so the order of the rows does not matter.
    for (const auto& k : keys)
        EXPECT_EQ(GamepadMap::buttonNames[k.slot], k.key) << k.slot;
}

TEST(Bindings, DecodeGrammar)
{
    struct Case
    {
        const char* text;
        bool isBinding;
        BindingKind kind;
        uint32_t index;
        bool negative;
    };
    // BINDING_NONE goes with both results, so only the return value tells a refused text.
    // 4294967296 is 2^32 and wraps to 0, while the number too long even for 64 bits is refused.
    const Case cases[] = {
        {"", true, BINDING_NONE, 0, false},
        {"button 0", true, BINDING_BUTTON, 0, false},
        {"button 17", true, BINDING_BUTTON, 17, false},
        {"stick 2 +", true, BINDING_STICK, 2, false},
        {"stick 2 -", true, BINDING_STICK, 2, true},
        {"  button   4  ", true, BINDING_BUTTON, 4, false},
        {" stick  1   + ", true, BINDING_STICK, 1, false},
        {"stick 1 up", true, BINDING_STICK, 1, true}, // anything but "+" is negative
        {"stick 1 ++", true, BINDING_STICK, 1, true},
        {"button 3 extra tokens", true, BINDING_BUTTON, 3, false},
        {"stick 0 + more", true, BINDING_STICK, 0, false},
        {"button 12abc", true, BINDING_BUTTON, 12, false},     // digits first count
        {"button 4294967296", true, BINDING_BUTTON, 0, false}, // low 32 bits
        {"Button 1", false, BINDING_NONE, 0, false},
        {"STICK 1 +", false, BINDING_NONE, 0, false},
        {"stick 1", false, BINDING_NONE, 0, false},
        {"button", false, BINDING_NONE, 0, false},
        {"button x", false, BINDING_NONE, 0, false},
        {"button 99999999999999999999999", false, BINDING_NONE, 0, false},
        {"axis 1 +", false, BINDING_NONE, 0, false},
        {"   ", false, BINDING_NONE, 0, false},
    };
    for (const Case& c : cases)
    {
        Binding b;
        b.kind = BINDING_STICK; // must be overwritten
        // No row expects 99, so an index left untouched fails the test, on refused texts too.
        b.index = 99;
        EXPECT_EQ(DecodeBinding(c.text, b), c.isBinding) << '"' << c.text << '"';
        EXPECT_EQ(b.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(b.index, c.index) << '"' << c.text << '"';
        EXPECT_EQ(b.negative, c.negative) << '"' << c.text << '"';
    }
}

TEST(Bindings, ProducedStringsDecodeBack)
{
    // 9 and 10 straddle the step to two digits; 2147483647 is the largest 32-bit int.
    for (int n : {0, 1, 9, 10, 255, 2147483647})
    {
        EXPECT_EQ(ButtonBinding(n), wxString::Format("button %d", n));
        Binding b;
        ASSERT_TRUE(DecodeBinding(ButtonBinding(n), b));
        EXPECT_EQ(b.kind, BINDING_BUTTON);
        EXPECT_EQ(b.index, static_cast<uint32_t>(n));
        for (bool negative : {false, true})
        {
            const wxString text = StickBinding(n, negative);
            EXPECT_EQ(text, wxString::Format("stick %d %s", n, negative ? "-" : "+"));
            // b still holds the previous result, so the decoder must replace the button kind and
            // then flip the sign.
            ASSERT_TRUE(DecodeBinding(text, b));
            EXPECT_EQ(b.kind, BINDING_STICK);
            EXPECT_EQ(b.index, static_cast<uint32_t>(n));
            EXPECT_EQ(b.negative, negative);
        }
    }
}
