// What the pad does to controls, as a key would: press a button or a check
// box, and show the focus ring that GTK hides after the mouse was used.
#pragma once

class wxWindow;

// Clicks a button or toggles a check box with its usual events.
void PressControl(wxWindow* control);
// Moves the focus there for real (a screen reader follows) and shows it.
void FocusForPad(wxWindow* control);
// The monotonic clock in milliseconds, for the pad's timing.
long long PadClockMs();
