/*
 * Parses the window-text fixture into one ShownTexts per language on the first call and keeps the
 * table in a static for later ones. Blank lines and lines starting with # are skipped; the others
 * are split at '|' into trimmed cells that fill the struct in member order.
 */
#include "tests/support/gui/showntexts.h"

#include "settings/texts.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/tokenzr.h>

const std::vector<ShownTexts>& ExpectedTexts()
{
    static std::vector<ShownTexts> expected;
    if (!expected.empty())
        return expected;
    wxStringTokenizer lines(wxString::FromUTF8(Fixture("window_texts.txt")), "\n");
    while (lines.HasMoreTokens())
    {
        const wxString line = lines.GetNextToken();
        if (line.empty() || line.StartsWith("#"))
            continue;
        std::vector<wxString> c;
        for (const wxString& cell : wxSplit(line, '|', '\0'))
            c.push_back(wxString(cell).Trim(true).Trim(false));
        EXPECT_EQ(c.size(), 13u) << line.utf8_str();
        // Keeps c[12] valid after a short line has been reported; the missing cells become empty
        // texts.
        c.resize(13);
        expected.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12]});
    }
    EXPECT_EQ(expected.size(), static_cast<size_t>(LANGUAGE_COUNT));
    expected.resize(LANGUAGE_COUNT);
    return expected;
}

std::vector<wxString> LanguageNames()
{
    std::vector<wxString> names;
    for (const ShownTexts& texts : ExpectedTexts())
        names.push_back(texts.name);
    return names;
}
