#include "launcher/windowtexts.h"

#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

const WindowText windowTexts[WINDOW_TEXT_COUNT] = {
    {&LauncherFrame::m_languageLabel, TEXT_LANGUAGE, true},
    {&LauncherFrame::m_launchButton, TEXT_LAUNCH, false},
    {&LauncherFrame::m_resolutionLabel, TEXT_RESOLUTION, true},
    {&LauncherFrame::m_fullscreenCheck, TEXT_FULLSCREEN, false},
    {&LauncherFrame::m_vsyncCheck, TEXT_VSYNC, false},
    {&LauncherFrame::m_gamepadCheck, TEXT_GAMEPAD, false},
    {&LauncherFrame::m_postProcessCheck, TEXT_POST_PROCESS, false},
    {&LauncherFrame::m_cancelButton, TEXT_CANCEL, false},
    {&LauncherFrame::m_parametersLabel, TEXT_OPTIONAL_PARAMETERS, true},
};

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
