/*
 * Puts slots and bindings into the player's words for the capture dialog. TakenNote does the main
 * work: it finds the other slots that hold the captured input, runs AssignCapture on a copy of the
 * map, and words what that did to each of them, using SlotName and BindingShown for the parts.
 */
#include "gamepad/slotwords.h"

#include "gamepad/gamepaddecisions.h"
#include "settings/texts.h"

#include <algorithm>
#include <iterator>
#include <vector>

wxString SlotName(size_t slot, int language)
{
    return textBible[SlotTextRow(slot)][language];
}

wxString BindingShown(const wxString& binding, int language)
{
    Binding decoded;
    // Text that does not decode goes back unchanged, so BindingInWords gets only bindings that do.
    if (binding.empty() || !DecodeBinding(binding, decoded))
        return binding;
    return BindingInWords(binding, language);
}

static wxString SlotList(const std::vector<size_t>& slots, int language)
{
    wxString list;
    for (size_t slot : slots)
        list += (list.empty() ? "" : ", ") + SlotName(slot, language);
    return list;
}

wxString TakenNote(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot, const wxString& captured,
                   bool fromPad, int language)
{
    const std::vector<size_t> holders = SlotsHoldingInput(map, slot, captured);
    if (holders.empty())
        return wxString();
    // Told from what confirming will leave on each holder, so that the note
    // cannot promise what AssignCapture does not do.
    wxString after[GAMEPAD_SLOT_COUNT];
    // The player has not confirmed yet, so the assignment is tried on the copy and map stays as it
    // is.
    std::copy(std::begin(map), std::end(map), std::begin(after));
    AssignCapture(after, slot, captured);
    wxString note = wxString::Format(textBible[TEXT_INPUT_TAKEN][language], SlotList(holders, language));
    note += fromPad ? "\n" : " ";
    std::vector<size_t> cleared;
    wxString consequences;
    for (size_t holder : holders)
    {
        // An empty holder has lost its binding. Those are gathered for one shared sentence, while
        // each holder left with a binding gets its own, naming what it now has.
        if (after[holder].empty())
            cleared.push_back(holder);
        else
            consequences +=
                wxString::Format(textBible[fromPad ? TEXT_RELEASE_SWAPS : TEXT_OKAY_SWAPS][language],
                                 SlotName(holder, language), BindingShown(after[holder], language));
    }
    // Comes after the loop, once the list is complete: if slots 3 and 5 are emptied and slot 7 is
    // not, the sentence for 7 stands first and one sentence names 3 and 5.
    if (!cleared.empty())
        consequences +=
            (consequences.empty() ? "" : " ") +
            wxString::Format(textBible[fromPad ? TEXT_RELEASE_CLEARS : TEXT_OKAY_CLEARS][language],
                             SlotList(cleared, language));
    note += consequences;
    // Only the pad's capture has a hold that leaves it, so the note for Okay ends without this.
    if (fromPad)
        note += " " + textBible[TEXT_HOLD_CHANGES_NOTHING][language];
    return note;
}
