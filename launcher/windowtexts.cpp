/*
 * Finds the text for a window control by searching windowTexts, and turns a table entry's member
 * pointer into the control of a given frame.
 */
#include "launcher/windowtexts.h"

#include "settings/prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

// The language must be valid: it indexes textBible unchecked.
wxString WindowTextIn(const WindowText& text, int language)
{
    const wxString& shown = textBible[text.row][language];
    return text.colon ? shown + ":" : shown;
}

wxString WindowTextOf(const TextControl& control)
{
    for (const WindowText& text : windowTexts)
    {
        if (text.control == control)
            return WindowTextIn(text, static_cast<int>(globals->language));
    }
    return wxString();
}

wxControl* ControlOf(const LauncherFrame& frame, const TextControl& control)
{
    return std::visit([&frame](auto member) -> wxControl* { return frame.*member; }, control);
}
