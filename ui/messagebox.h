// The launcher's message boxes, and the quit request that ends them.
#pragma once

#include <wx/string.h>

class wxDialog;
class wxGenericMessageDialog;
class wxWindow;

// Shows an error message over parent until the player answers it, in
// MessageLanguage(): the caller words text in it too. False when
// a quit request ended it instead: the caller then returns at once and
// touches nothing, for the launcher is ending as Cancel does.
bool ShowMessage(wxWindow* parent, const wxString& text);

// Asks text over parent with two answers, the safe one (no) focused first.
// True only when the player chose yes; no, the close box and a quit
// request all give false.
bool AskMessage(wxWindow* parent, const wxString& text, const wxString& yes, const wxString& no);

// The innermost modal dialog, if one is open.
wxDialog* ModalDialog();
// Whether window lies under an open modal dialog or message box. GTK's
// modal grab keeps out the pointer and the keys there, not an
// accessibility action, whose control must then not act: a Launch or Cancel
// would destroy the window that runs the dialog's loop.
bool UnderModal(wxWindow* window);

// A file name as a message shows it: bytes that are not UTF-8 as U+FFFD.
wxString DisplayName(const wxString& path);

// The message box open now, or null. There is at most one: each is modal.
wxGenericMessageDialog* OpenMessage();

// Ends the open message box as its close box does; false when none is open.
bool EndOpenMessage();
// Presses the open message box's focused button, or ends it as its close
// box does when none has the focus; false when none is open.
bool PressOpenMessage();
// Moves the focus in the open message box to the answer right (step 1) or
// left (step -1) of the focused one; at the ends it stays.
void MoveInOpenMessage(int step);

// Set by the quit handler (SIGTERM, SIGINT, SIGHUP) before it ends anything.
void RequestQuit();
bool QuitRequested();
