// The launcher's message boxes, and the quit request that ends them.
#include "launcher/messagebox.h"

#include "settings/prefs.h"
#include "settings/texts.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

static wxMessageDialog* gOpenMessage = nullptr;
static bool gQuitRequested = false;

wxDialog* ModalDialog()
{
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node;
         node = node->GetPrevious())
    {
        // dynamic_cast: the toolkit's cast macro casts before it checks.
        wxDialog* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

bool UnderModal(wxWindow* window)
{
    if (gOpenMessage)
        return true;
    const wxDialog* dialog = ModalDialog();
    return dialog && wxGetTopLevelParent(window) != dialog;
}

bool ShowMessage(wxWindow* parent, const wxString& text)
{
    if (gQuitRequested)
        return false;
    wxMessageDialog message(parent, text, CurrentText(TEXT_LAUNCHER), wxOK | wxICON_ERROR);
    message.Centre(wxBOTH);
    gOpenMessage = &message;
    message.ShowModal();
    gOpenMessage = nullptr;
    return !gQuitRequested;
}

wxString DisplayName(const wxString& path)
{
    gchar* shown = g_filename_display_name(path.fn_str());
    const wxString name = wxString::FromUTF8(shown);
    g_free(shown);
    return name;
}

wxMessageDialog* OpenMessage()
{
    return gOpenMessage;
}

bool EndOpenMessage()
{
    // GTK's own message box runs a modal loop of its own, which the
    // toolkit's EndModal does not reach; its widget exists while it is shown.
    if (!gOpenMessage || !gOpenMessage->GetHandle())
        return false;
    gtk_dialog_response(GTK_DIALOG(gOpenMessage->GetHandle()), GTK_RESPONSE_DELETE_EVENT);
    return true;
}

void RequestQuit()
{
    gQuitRequested = true;
}

bool QuitRequested()
{
    return gQuitRequested;
}
