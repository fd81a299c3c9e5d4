// The launcher's message boxes, and the quit request that ends them.
#include "ui/messagebox.h"

#include "settings/prefs.h"
#include "settings/texts.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

static wxMessageDialog* gOpenMessage = nullptr;
static bool gQuitRequested = false;

// Shown as the open message, which the pad and the quit handler reach.
static int ShowOpen(wxMessageDialog& message)
{
    message.Centre(wxBOTH);
    gOpenMessage = &message;
    const int answer = message.ShowModal();
    gOpenMessage = nullptr;
    return answer;
}

bool ShowMessage(wxWindow* parent, const wxString& text)
{
    if (gQuitRequested)
        return false;
    wxMessageDialog message(parent, text, CurrentText(TEXT_LAUNCHER), wxOK | wxICON_ERROR);
    ShowOpen(message);
    return !gQuitRequested;
}

bool AskMessage(wxWindow* parent, const wxString& text, const wxString& yes, const wxString& no)
{
    if (gQuitRequested)
        return false;
    wxMessageDialog message(parent, text, CurrentText(TEXT_LAUNCHER),
                            wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    message.SetYesNoLabels(yes, no);
    const int answer = ShowOpen(message);
    return answer == wxID_YES && !gQuitRequested;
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

bool PressOpenMessage()
{
    if (!gOpenMessage || !gOpenMessage->GetHandle())
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(gOpenMessage->GetHandle()));
    if (focus && GTK_IS_BUTTON(focus))
        gtk_button_clicked(GTK_BUTTON(focus));
    else
        EndOpenMessage();
    return true;
}

static bool LeftOf(GtkWidget* a, GtkWidget* b)
{
    GtkAllocation first;
    GtkAllocation second;
    gtk_widget_get_allocation(a, &first);
    gtk_widget_get_allocation(b, &second);
    return first.x < second.x;
}

void MoveInOpenMessage(int step)
{
    if (!gOpenMessage || !gOpenMessage->GetHandle())
        return;
    // The answers as they stand on screen: GTK packs them from the end, so
    // its own focus chain need not run left to right.
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(gOpenMessage->GetHandle()));
    GtkWidget* row = focus && GTK_IS_BUTTON(focus) ? gtk_widget_get_parent(focus) : nullptr;
    if (!row || !GTK_IS_CONTAINER(row))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(row));
    std::vector<GtkWidget*> answers;
    for (GList* child = children; child; child = child->next)
    {
        GtkWidget* widget = GTK_WIDGET(child->data);
        if (GTK_IS_BUTTON(widget) && gtk_widget_get_visible(widget))
            answers.push_back(widget);
    }
    g_list_free(children);
    std::sort(answers.begin(), answers.end(), LeftOf);
    const auto at = std::find(answers.begin(), answers.end(), focus);
    const long place = (at - answers.begin()) + step;
    if (place >= 0 && place < static_cast<long>(answers.size()))
        gtk_widget_grab_focus(answers[static_cast<size_t>(place)]);
}

void RequestQuit()
{
    gQuitRequested = true;
}

bool QuitRequested()
{
    return gQuitRequested;
}
