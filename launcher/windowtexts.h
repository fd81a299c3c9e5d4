// Which row of textBible each control of the launcher window shows: read
// when the window is built and again when the language changes.
#pragma once

#include "launcher/launcherframe.h"
#include "settings/texts.h"

#include <cstddef>
#include <iterator>
#include <variant>

class wxControl;

// A control of the launcher window that shows a text, named by its member.
using TextControl =
    std::variant<wxStaticText * LauncherFrame::*, wxCheckBox * LauncherFrame::*, wxButton * LauncherFrame::*>;

struct WindowText
{
    TextControl control;
    int row;
    // Labels of the static-text kind end in ":"; check boxes and buttons do not.
    bool colon;
};

// In the order the language switch relabels them.
inline constexpr WindowText windowTexts[] = {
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

// A control named twice would keep one of its texts after a switch.
constexpr bool EachControlOnce()
{
    for (std::size_t i = 0; i < std::size(windowTexts); ++i)
    {
        for (std::size_t j = i + 1; j < std::size(windowTexts); ++j)
        {
            if (windowTexts[i].control == windowTexts[j].control)
                return false;
        }
    }
    return true;
}
static_assert(EachControlOnce(), "each control shows one text");

// The text the control shows in the record's language.
wxString WindowTextOf(const TextControl& control);
wxString WindowTextIn(const WindowText& text, int language);
wxControl* ControlOf(const LauncherFrame& frame, const TextControl& control);
