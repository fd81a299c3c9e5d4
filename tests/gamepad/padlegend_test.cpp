// The legends: what the pad's buttons do in each place, named with the
// slots' names, only for the inputs the pad has, in every language.
#include "gamepad/padlegend.h"

#include "settings/texts.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
wxString Legend(PadPlace place, const std::map<int, const char*>& bound, int language = LANGUAGE_ENGLISH)
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    for (const auto& entry : bound)
        bindings[entry.first] = entry.second;
    NavBindings decoded;
    DecodeNavBindings(bindings, decoded);
    return PadLegend(place, decoded, language);
}
} // namespace

TEST(PadLegend, NamesWhatTheButtonsDoWhereTheyDoIt)
{
    struct Case
    {
        const char* name;
        PadPlace place;
        std::map<int, const char*> bound;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"window, first run: Start is not bound", PAD_PLACE_WINDOW, {}, L"A Select"},
        {"window, Start bound",
         PAD_PLACE_WINDOW,
         {{SLOT_START, "button 7"}},
         L"A Select \u00B7 Start Launch"},
        {"window, A's default taken by X", PAD_PLACE_WINDOW, {{SLOT_X, "button 0"}}, L""},
        {"assignment dialog", PAD_PLACE_ASSIGNMENT, {}, L"A Select \u00B7 B Back \u00B7 Y Clear"},
        {"assignment dialog, Start bound",
         PAD_PLACE_ASSIGNMENT,
         {{SLOT_START, "button 7"}},
         L"A Select \u00B7 B Back \u00B7 Start Okay \u00B7 Y Clear"},
        {"assignment dialog, Y's default taken by A",
         PAD_PLACE_ASSIGNMENT,
         {{SLOT_A, "button 3"}},
         L"A Select \u00B7 B Back"},
        {"keyboard", PAD_PLACE_KEYBOARD, {}, L"A Select \u00B7 B Backspace \u00B7 Y Capital letters"},
        {"keyboard, Start bound",
         PAD_PLACE_KEYBOARD,
         {{SLOT_START, "button 7"}},
         L"A Select \u00B7 B Backspace \u00B7 Start Done \u00B7 Y Capital letters"},
        {"keyboard, Y's default taken by A",
         PAD_PLACE_KEYBOARD,
         {{SLOT_A, "button 3"}},
         L"A Select \u00B7 B Backspace"},
        {"message box: B closes it", PAD_PLACE_MESSAGE, {}, L"A Select \u00B7 B Back"},
        {"question: B keeps", PAD_PLACE_QUESTION, {}, L"A Select \u00B7 B Keep"},
        {"question, B's default taken by X", PAD_PLACE_QUESTION, {{SLOT_X, "button 1"}}, L"A Select"},
        {"capture: the release and the hold",
         PAD_PLACE_CAPTURE,
         {},
         L"Press and release: assign \u00B7 Hold 2 s: leave"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Legend(c.place, c.bound), wxString(c.expected)) << c.name;
}

TEST(PadLegend, EveryLanguageUsesItsOwnSlotNamesAndWords)
{
    const std::map<int, const char*> startBound = {{SLOT_START, "button 7"}};
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        const wxString window = Legend(PAD_PLACE_WINDOW, startBound, language);
        EXPECT_TRUE(window.StartsWith(textBible[TEXT_SLOT_A][language] + " " +
                                      textBible[TEXT_LEGEND_SELECT][language]))
            << language;
        EXPECT_TRUE(
            window.EndsWith(textBible[TEXT_SLOT_START][language] + " " + textBible[TEXT_LAUNCH][language]))
            << language;
        const wxString dialog = Legend(PAD_PLACE_ASSIGNMENT, startBound, language);
        EXPECT_TRUE(
            dialog.Contains(textBible[TEXT_SLOT_B][language] + " " + textBible[TEXT_LEGEND_BACK][language]))
            << language;
        EXPECT_EQ(PadButtonName(NAV_START, language), textBible[TEXT_SLOT_START][language]);
        if (language != LANGUAGE_ENGLISH)
        {
            EXPECT_NE(window, Legend(PAD_PLACE_WINDOW, startBound)) << language;
            EXPECT_NE(Legend(PAD_PLACE_CAPTURE, {}, language), Legend(PAD_PLACE_CAPTURE, {})) << language;
        }
    }
}
