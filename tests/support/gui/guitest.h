// Helpers for the tests that run inside the toolkit under an X server.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// Lets the toolkit deliver everything that is pending, for at least ms.
void Pump(int ms = 50);
// Lets the toolkit work until done() holds; false once timeoutMs have
// passed without it.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 2000);
// Clicks the middle of a window with the real pointer, as a player would.
void ClickOn(wxWindow* window);
// The children of window in creation (and so tab) order, depth first,
// described as "Class:label".
wxString DescribeChildren(wxWindow* window);
