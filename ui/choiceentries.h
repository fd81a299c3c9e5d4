// A read-only list filled at once, in time linear in its entries.
#pragma once

class wxArrayString;
class wxChoice;

// Replaces every entry of choice with entries, none selected. GTK would
// size the list again for every entry appended, and its own fitting of the
// list's width measures every entry at every size request of the window:
// both quadratic in the entries. The toolkit's best size, which measures
// each entry once, gives the width instead. A list filled here gets its
// entries only from here (the toolkit's per-entry data is left empty).
void SetChoiceEntries(wxChoice* choice, const wxArrayString& entries);
