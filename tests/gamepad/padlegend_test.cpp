// The legends: what the pad's buttons do in each place, named with the
// slots' names, only for the inputs the pad has, in every language.
#include "gamepad/padlegend.h"

#include "settings/texts.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A pad SDL 2 does not know, and one whose layout it knows.
PadState UnknownPad()
{
    // Eleven buttons, so "button 7" in the cases exists on this pad. The own button fields keep
    // their defaults, which is what marks the layout as unknown.
    PadState pad;
    pad.buttons.assign(11, 0);
    return pad;
}

PadState RecognisedPad()
{
    // Same size as the unknown pad, with the numbers of its A, B, Y and Start filled in. Start on
    // button 7 is what lets the legend name it without a binding.
    PadState pad = UnknownPad();
    pad.ownA = 0;
    pad.ownB = 1;
    pad.ownY = 3;
    pad.ownStart = 7;
    return pad;
}

// Builds a legend from slot numbers and binding texts: slots left out of the map stay unbound, the
// texts are decoded, and a list of one pad is passed on. The keys must lie below
// GAMEPAD_SLOT_COUNT, since they index the array directly.
wxString Legend(PadPlace place, const std::map<int, const char*>& bound, int language = LANGUAGE_ENGLISH,
                const PadState& pad = UnknownPad())
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    for (const auto& entry : bound)
        bindings[entry.first] = entry.second;
    NavBindings decoded;
    DecodeNavBindings(bindings, decoded);
    return PadLegend(place, decoded, {pad}, language);
}
} // namespace

TEST(PadLegend, NamesWhatTheButtonsDoWhereTheyDoIt)
{
    // One legend to check: the place, the slots bound, which of the two pads is used, and the
    // whole text expected. The text is wide because its parts are joined by a middle dot.
    struct Case
    {
        const char* name;
        PadPlace place;
        std::map<int, const char*> bound;
        bool recognised;
        const wchar_t* expected;
    };
    // The place picks the words: B is Back, Backspace or Keep, and Start is Launch, Okay or Done.
    // Start appears only if it has a button of its own: with nothing bound the unknown pad gives
    // "A Select", button 7 adds "Start Launch", but Start on button 0 adds nothing because that
    // button is already A.
    const Case cases[] = {
        {"window, first run: Start is not bound", PAD_PLACE_WINDOW, {}, false, L"A Select"},
        {"window, Start bound",
         PAD_PLACE_WINDOW,
         {{SLOT_START, "button 7"}},
         false,
         L"A Select \u00B7 Start Launch"},
        {"window, a recognised pad's own start", PAD_PLACE_WINDOW, {}, true, L"A Select \u00B7 Start Launch"},
        {"window, A's button bound to X: still A",
         PAD_PLACE_WINDOW,
         {{SLOT_X, "button 0"}},
         false,
         L"A Select"},
        {"window, Start bound to the pad's own A: no Start",
         PAD_PLACE_WINDOW,
         {{SLOT_START, "button 0"}},
         false,
         L"A Select"},
        {"window, on a list: A does nothing", PAD_PLACE_WINDOW_LIST, {}, false, L"Left/Right Change"},
        {"window, on a list, a recognised pad",
         PAD_PLACE_WINDOW_LIST,
         {},
         true,
         L"Left/Right Change \u00B7 Start Launch"},
        {"assignment dialog", PAD_PLACE_ASSIGNMENT, {}, false, L"A Select \u00B7 B Back \u00B7 Y Clear"},
        {"assignment dialog, Start bound",
         PAD_PLACE_ASSIGNMENT,
         {{SLOT_START, "button 7"}},
         false,
         L"A Select \u00B7 B Back \u00B7 Start Okay \u00B7 Y Clear"},
        {"assignment dialog, a recognised pad",
         PAD_PLACE_ASSIGNMENT,
         {},
         true,
         L"A Select \u00B7 B Back \u00B7 Start Okay \u00B7 Y Clear"},
        {"assignment dialog, Y's button bound to A: still Y",
         PAD_PLACE_ASSIGNMENT,
         {{SLOT_A, "button 3"}},
         false,
         L"A Select \u00B7 B Back \u00B7 Y Clear"},
        {"keyboard", PAD_PLACE_KEYBOARD, {}, false, L"A Select \u00B7 B Backspace \u00B7 Y Capital letters"},
        {"keyboard, Start bound",
         PAD_PLACE_KEYBOARD,
         {{SLOT_START, "button 7"}},
         false,
         L"A Select \u00B7 B Backspace \u00B7 Start Done \u00B7 Y Capital letters"},
        {"keyboard, a recognised pad",
         PAD_PLACE_KEYBOARD,
         {},
         true,
         L"A Select \u00B7 B Backspace \u00B7 Start Done \u00B7 Y Capital letters"},
        {"message box: B closes it", PAD_PLACE_MESSAGE, {}, false, L"A Select \u00B7 B Back"},
        {"question: B keeps", PAD_PLACE_QUESTION, {}, false, L"A Select \u00B7 B Keep"},
        {"question, B's button bound to X: still B",
         PAD_PLACE_QUESTION,
         {{SLOT_X, "button 1"}},
         false,
         L"A Select \u00B7 B Keep"},
        {"capture: the release and the hold",
         PAD_PLACE_CAPTURE,
         {},
         false,
         L"Press and release: assign \u00B7 Hold 2 s: leave"},
    };
    // The whole text is compared, so an extra entry, a missing one or a changed order fails the
    // case by name.
    for (const Case& c : cases)
        EXPECT_EQ(Legend(c.place, c.bound, LANGUAGE_ENGLISH, c.recognised ? RecognisedPad() : UnknownPad()),
                  wxString(c.expected))
            << c.name;
}

TEST(PadLegend, EveryLanguageUsesItsOwnSlotNamesAndWords)
{
    // Start must be bound here, as the unknown pad has none by default and the window's legend
    // would then not end with Start's part.
    const std::map<int, const char*> startBound = {{SLOT_START, "button 7"}};
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        // A's part must come first and Start's last, each built from the text table in the same
        // language. The separator between them is left to the English cases.
        const wxString window = Legend(PAD_PLACE_WINDOW, startBound, language);
        EXPECT_TRUE(window.StartsWith(textBible[TEXT_SLOT_A][language] + " " +
                                      textBible[TEXT_LEGEND_SELECT][language]))
            << language;
        EXPECT_TRUE(
            window.EndsWith(textBible[TEXT_SLOT_START][language] + " " + textBible[TEXT_LAUNCH][language]))
            << language;
        // B's part stands between others in this legend, so it is looked for anywhere in the text.
        const wxString dialog = Legend(PAD_PLACE_ASSIGNMENT, startBound, language);
        EXPECT_TRUE(
            dialog.Contains(textBible[TEXT_SLOT_B][language] + " " + textBible[TEXT_LEGEND_BACK][language]))
            << language;
        // The button's name alone must come from the same table entry as the one in the legend, or
        // the two could drift apart.
        EXPECT_EQ(PadButtonName(NAV_START, language), textBible[TEXT_SLOT_START][language]);
        EXPECT_TRUE(Legend(PAD_PLACE_WINDOW_LIST, {}, language)
                        .StartsWith(textBible[TEXT_SLOT_LEFT][language] + "/" +
                                    textBible[TEXT_SLOT_RIGHT][language] + " " +
                                    textBible[TEXT_LEGEND_CHANGE][language]))
            << language;
        // Legend falls back to English when no language is given, so English would be compared
        // with itself. For the others, a legend equal to the English one means that texts were
        // left untranslated.
        if (language != LANGUAGE_ENGLISH)
        {
            EXPECT_NE(window, Legend(PAD_PLACE_WINDOW, startBound)) << language;
            EXPECT_NE(Legend(PAD_PLACE_CAPTURE, {}, language), Legend(PAD_PLACE_CAPTURE, {})) << language;
        }
    }
}
