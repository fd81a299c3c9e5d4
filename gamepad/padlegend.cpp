/*
 * Builds the line of button help for a place. A table ties places to the inputs that act there and
 * to the text row of what each does; PadLegend walks it in order, drops the entries whose input
 * the bindings and pads do not give, and joins button name and action. For the keyboard it goes on
 * with keyboardShortcuts, the list that also names the key each input presses. The words come from
 * textBible, by row and then by language.
 */
#include "gamepad/padlegend.h"

#include "gamepad/focusgrid.h"
#include "gamepad/screenkeyboard.h"
#include "settings/texts.h"

#include <iterator>

namespace
{
struct LegendEntry
{
    PadPlace place;
    NavInput input;
    // The row of textBible that says what the input does at this place, not the button's name.
    int row;
};

// In the order shown.
const LegendEntry legendEntries[] = {
    {PAD_PLACE_WINDOW, NAV_A, TEXT_LEGEND_SELECT},
    {PAD_PLACE_WINDOW, NAV_START, TEXT_LAUNCH},
    // A does nothing on a list.
    {PAD_PLACE_WINDOW_LIST, NAV_LEFT, TEXT_LEGEND_CHANGE},
    {PAD_PLACE_WINDOW_LIST, NAV_START, TEXT_LAUNCH},
    {PAD_PLACE_ASSIGNMENT, NAV_A, TEXT_LEGEND_SELECT},
    {PAD_PLACE_ASSIGNMENT, NAV_B, TEXT_LEGEND_BACK},
    {PAD_PLACE_ASSIGNMENT, NAV_START, TEXT_OKAY},
    {PAD_PLACE_ASSIGNMENT, ASSIGNMENT_CLEAR_INPUT, TEXT_CLEAR},
    {PAD_PLACE_KEYBOARD, NAV_A, TEXT_LEGEND_SELECT},
    {PAD_PLACE_MESSAGE, NAV_A, TEXT_LEGEND_SELECT},
    {PAD_PLACE_MESSAGE, NAV_B, TEXT_LEGEND_BACK},
    {PAD_PLACE_QUESTION, NAV_A, TEXT_LEGEND_SELECT},
    {PAD_PLACE_QUESTION, NAV_B, TEXT_KEEP},
};

// Left stands for Left and Right, which act together.
wxString EntryButtons(NavInput input, int language)
{
    if (input != NAV_LEFT)
        return PadButtonName(input, language);
    return PadButtonName(NAV_LEFT, language) + "/" + PadButtonName(NAV_RIGHT, language);
}

const wchar_t LEGEND_SEPARATOR[] = L" \u00B7 ";
} // namespace

wxString PadButtonName(NavInput input, int language)
{
    // Goes from the input to its slot, and from the slot to the slot's text row, so a button is
    // called here what SlotName calls the same slot.
    return textBible[SlotTextRow(navSlots[input])][language];
}

wxString PadLegend(PadPlace place, const NavBindings& bindings, const std::vector<PadState>& pads,
                   int language)
{
    // Every press in a capture is taken: only the release and the hold
    // mean something there.
    if (place == PAD_PLACE_CAPTURE)
        return textBible[TEXT_LEGEND_CAPTURE][language];
    wxString legend;
    for (const LegendEntry& entry : legendEntries)
    {
        // Tested before the separator is added, so a dropped entry leaves no stray dot behind.
        if (entry.place != place || !HasNavInput(bindings, pads, entry.input))
            continue;
        if (!legend.empty())
            legend += LEGEND_SEPARATOR;
        legend += EntryButtons(entry.input, language) + " " + textBible[entry.row][language];
    }
    if (place != PAD_PLACE_KEYBOARD)
        return legend;
    for (const PadKeyShortcut& shortcut : keyboardShortcuts)
    {
        // A key kind without a text row gives -1, which must not reach textBible as an index.
        if (!HasNavInput(bindings, pads, shortcut.input) || KeyTextRow(shortcut.key) < 0)
            continue;
        legend += LEGEND_SEPARATOR;
        legend +=
            PadButtonName(shortcut.input, language) + " " + textBible[KeyTextRow(shortcut.key)][language];
    }
    return legend;
}
