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
    // The pad's own a, b, start and y buttons where SDL 2 knows its layout,
    // -1 where it does not.
    int ownA = -1;
    int ownB = -1;
    int ownStart = -1;
    int ownY = -1;
    // Its D-pad's up, down, left and right where the layout puts them on
    // buttons, -1 where not (a hat, or no layout).
    int ownDpad[4] = {-1, -1, -1, -1};
};
