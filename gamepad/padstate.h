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
    // SDL's hat bits, hats in number order.
    std::vector<uint8_t> hats;
};
