// A pad as the logic tests start it: every input at rest, the axes resting
// at 0 (a test moves a trigger's rest where it needs one).
#pragma once

#include "gamepad/padstate.h"

inline PadState PadAtRest(int axes, int buttons, int hats = 1)
{
    PadState pad;
    pad.axes.assign(static_cast<size_t>(axes), 0);
    pad.rests = pad.axes;
    pad.buttons.assign(static_cast<size_t>(buttons), 0);
    pad.hats.assign(static_cast<size_t>(hats), 0);
    return pad;
}
