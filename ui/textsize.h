// Controls sized for their text at any font size.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// Makes window's minimum size hold its text whole, and least at the least.
// The toolkit's own best height of a text field is computed before GTK
// styles it and falls short at a large font; GTK's minimum height does not.
// Call it again once the text has changed.
void HoldTextWhole(wxWindow* window, const wxSize& least = wxSize(0, 0));
