// What a recognised pad's own layout gives the launcher: the twelve slots'
// bindings of its standard layout.
// Plain values in and out; SDL 2 reads the layouts (gamepad/padlayout.h).
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padlayout.h"

#include <wx/string.h>

#include <vector>

// The first layout SDL 2 knows among pads (records that hold a layout,
// gJoysticks' among them), in list order; null for none.
template <class Pad> const PadLayout* RecognisedLayout(const std::vector<Pad>& pads)
{
    for (const Pad& pad : pads)
    {
        if (pad.layout.known)
            return &pad.layout;
    }
    return nullptr;
}

// The slots as the pad's own layout has them: a, b, x, y, back, start and
// the shoulders from their buttons, each direction from the D-pad's button,
// or from the left stick where the D-pad is no buttons (a hat cannot be
// bound). A slot the layout cannot fill is left unassigned. False, bindings
// untouched, for a layout SDL 2 does not know.
bool StandardLayout(const PadLayout& layout, wxString (&bindings)[GAMEPAD_SLOT_COUNT]);
