// Helpers for the tests that run inside the toolkit under an X server.
#pragma once

#include <wx/string.h>

class wxWindow;

// Lets the toolkit deliver everything that is pending, for at least ms.
void Pump(int ms = 50);
// Clicks the middle of a window with the real pointer, as a player would.
void ClickOn(wxWindow* window);
// The children of window in creation (and so tab) order, depth first,
// described as "Class:label".
wxString DescribeChildren(wxWindow* window);
