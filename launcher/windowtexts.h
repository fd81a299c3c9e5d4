// Which row of textBible each control of the launcher window shows: read
// when the window is built and again when the language changes.
#pragma once

#include "launcher/launcherframe.h"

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

enum
{
    WINDOW_TEXT_COUNT = 9
};

// In the order the language switch relabels them.
extern const WindowText windowTexts[WINDOW_TEXT_COUNT];

// The text the control shows in the record's language.
wxString WindowTextOf(const TextControl& control);
wxString WindowTextIn(const WindowText& text, int language);
wxControl* ControlOf(const LauncherFrame& frame, const TextControl& control);
