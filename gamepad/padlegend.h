// The line that tells a player with a pad what its buttons do in a window.
#pragma once

#include "gamepad/padinput.h"

#include <wx/string.h>

#include <vector>

enum PadPlace
{
    PAD_PLACE_WINDOW,
    // The window with the focus on a list, where Left and Right change it.
    PAD_PLACE_WINDOW_LIST,
    // The assignment dialog and the capture, opened from the pad.
    PAD_PLACE_ASSIGNMENT,
    PAD_PLACE_CAPTURE,
    // The on-screen keyboard.
    PAD_PLACE_KEYBOARD,
    // A message box, and a question whose B is its safe answer.
    PAD_PLACE_MESSAGE,
    PAD_PLACE_QUESTION
};

// What the legends and the pad's help call a navigation input's button, in
// language: the one place a pad's own names would come from.
wxString PadButtonName(NavInput input, int language);

// The legend of place in language: every button that acts there and what
// it does, for the inputs the bindings and pads give (Start, for one, has
// none on a pad SDL 2 does not know until it is bound).
wxString PadLegend(PadPlace place, const NavBindings& bindings, const std::vector<PadState>& pads,
                   int language);
