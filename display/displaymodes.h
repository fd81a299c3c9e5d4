// Mode texts ("1280x800") and the two resolution lists of the launcher
// window: which sizes are offered and which entry gets selected.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

struct ModeSize
{
    uint16_t width;
    uint16_t height;
};

// Reads the pieces before and after the first "x" as decimal numbers; a
// piece that does not start with a digit gives 0.
void ParseDisplayMode(const wxString& text, unsigned long& width, unsigned long& height);

// Narrower first, then lower: the order of both lists.
bool ModeSortPredicate(const wxString& a, const wxString& b);

// Builds the fullscreen list from the sizes SDL reports (in its order; an
// empty list when SDL reports none) and the windowed list from it.
void BuildModeLists(const std::vector<ModeSize>& sizes, std::vector<wxString>& fullscreenModes,
                    std::vector<wxString>& windowedModes);

// The sizes offered when SDL accepts any size: common 4:3, 16:10 and 16:9
// screens no larger than maxWidth x maxHeight; 0 leaves a side unbounded.
std::vector<ModeSize> StandardModeSizes(unsigned maxWidth, unsigned maxHeight);

// The entry of the freshly filled resolution combo box (entries: all its
// texts, "Automatic" first) to select for the stored resolution.
int ChooseModeEntry(const wxArrayString& entries, const wxString& resolution);

// After the combo box was refilled with entries: the entry nearest in size to
// the one selected before (its index and text).
int NearestModeEntry(const wxArrayString& entries, int selection, const wxString& selectedText);
