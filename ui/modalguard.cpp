#include "ui/modalguard.h"

#include "ui/messagebox.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <vector>

namespace
{
// A list's selection or a field's text as a dialog found it.
struct Kept
{
    wxWindow* control;
    int selection;
    wxString text;
};

void Keep(wxWindow* window, std::vector<Kept>& kept)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (wxChoice* list = dynamic_cast<wxChoice*>(child))
            kept.push_back({list, list->GetSelection(), wxString()});
        else if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child))
            kept.push_back({field, wxNOT_FOUND, field->GetValue()});
        Keep(child, kept);
    }
}

class ModalGuard : public wxModalDialogHook, public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_CHECKBOX && type != wxEVT_CHOICE && type != wxEVT_TEXT)
            return Event_Skip;
        wxWindow* control = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!control || m_kept.empty() || !UnderModal(control))
            return Event_Skip;
        Undo(control);
        return Event_Processed;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        std::vector<Kept> kept;
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (window != dialog)
                Keep(window, kept);
        }
        m_kept.push_back(kept);
        return wxID_NONE;
    }

    void Exit(wxDialog*) override
    {
        if (!m_kept.empty())
            m_kept.pop_back();
    }

private:
    // None of these setters sends an event of its own.
    void Undo(wxWindow* control)
    {
        if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(control))
        {
            box->SetValue(!box->GetValue());
            return;
        }
        // As the innermost dialog found it; the same as an outer one did,
        // since nothing under that could change either.
        for (const Kept& kept : m_kept.back())
        {
            if (kept.control != control)
                continue;
            if (wxChoice* list = dynamic_cast<wxChoice*>(control))
                list->SetSelection(kept.selection);
            else if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(control))
                field->ChangeValue(kept.text);
        }
    }

    std::vector<std::vector<Kept>> m_kept;
};
} // namespace

void GuardWindowsUnderModals()
{
    // Never destroyed: the toolkit keeps it in its lists to the end, and a
    // filter destroyed while listed is a fault of its own.
    static ModalGuard* guard = nullptr;
    if (guard)
        return;
    guard = new ModalGuard;
    guard->Register();
    wxEvtHandler::AddFilter(guard);
}
