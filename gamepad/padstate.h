// One joystick's inputs as plain values, shared by the SDL sampling and the
// decisions made from it.
#pragma once

#include <cstdint>
#include <vector>

// One joystick as SDL's state queries saw it, in gJoysticks order.
struct PadState
{
    std::vector<uint8_t> buttons;
    std::vector<int16_t> axes;
    // Each axis as it was when the pad was opened: where it rests. A
    // trigger rests at one end, a stick near the centre. Missing entries
    // rest at 0.
    std::vector<int16_t> rests;
    // SDL's hat bits, hats in number order.
    std::vector<uint8_t> hats;
    // The pad's own a, b and start buttons where SDL 2 knows its layout,
    // -1 where it does not.
    int ownA = -1;
    int ownB = -1;
    int ownStart = -1;
    int ownY = -1;
};
