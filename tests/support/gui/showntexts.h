// The launcher window's texts as tests/fixtures/window_texts.txt types them
// out by hand, one entry per language.
#pragma once

#include <wx/string.h>

#include <vector>

struct ShownTexts
{
    wxString code, name, title, languageLabel, resolutionLabel, automatic, fullscreen, vsync, postProcess,
        gamepad, parametersLabel, launch, cancel;
};

// In the language order; a malformed fixture fails the calling test.
const std::vector<ShownTexts>& ExpectedTexts();
// The nine names of the language list, which no language changes.
std::vector<wxString> LanguageNames();
