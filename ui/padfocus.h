// The focus as a player on a sofa sees it: while the pad drives a window,
// its focused control wears a wide ring in a colour taken from the theme,
// until the mouse or the keyboard is used there.
#pragma once

class wxWindow;

// Shows the wide ring in window's top-level window.
void ShowPadFocus(wxWindow* window);
// Back to the theme's own ring.
void HidePadFocus(wxWindow* window);
bool PadFocusShown(wxWindow* window);
