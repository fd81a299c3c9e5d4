// What a screen reader is told beyond what the toolkit tells it on GTK,
// which builds no wxAccessible: names, descriptions and roles set on the
// widgets' ATK objects, which the AT-SPI bridge hands out.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <vector>

class wxDialog;

void SetAccessibleName(wxWindow* window, const wxString& name);
void SetAccessibleDescription(wxWindow* window, const wxString& description);
// label names control, both ways round, where the toolkit links none.
void SetLabelFor(wxWindow* label, wxWindow* control);
// A wxDialog is a plain GTK window, which ATK reports as a frame.
void SetDialogRole(wxDialog* dialog);
// The texts a screen reader reads as dialog opens, in this order, as its
// description. Orca reads a dialog's other labels only when they have three
// space-separated words, so none in Japanese; these, which describe the
// dialog, it reads through the description in every language. Again
// whenever one of them changes; a hidden one, or null, is left out.
void DescribeDialog(wxDialog* dialog, const std::vector<wxWindow*>& texts);
// A message box, which a screen reader reads whole as it appears.
void SetAlertRole(wxDialog* dialog);
// Whether the keyboard focus is on control or inside it. A list reached
// with Tab has it on the toolkit's button inside, which the toolkit does
// not watch: FindFocus() then still names the control before.
bool HoldsKeyboardFocus(const wxWindow* control);

// A static text or box that labels no control. On GTK the toolkit makes the
// last static text or box before each focusable control its mnemonic label,
// which a screen reader then reads as that control's label.
template <class Base> class NotALabel : public Base
{
public:
    using Base::Base;

protected:
    bool GTKWidgetNeedsMnemonic() const override { return false; }
};
