// The launcher's message boxes, and the quit request that ends them.
#include "ui/messagebox.h"

#include "gamepad/joysticks.h"
#include "gamepad/padlegend.h"
#include "gamepad/padsample.h"
#include "settings/prefs.h"
#include "settings/systemlanguage.h"
#include "settings/texts.h"

#include "ui/accessible.h"
#include "ui/dialogfocus.h"
#include "ui/launcherdialog.h"
#include "ui/windowname.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

static wxGenericMessageDialog* gOpenMessage = nullptr;
static bool gQuitRequested = false;

// The toolkit's own box, not GTK's: GTK's names itself and its button in
// the system's language, not the launcher's, and draws no icon.
class LauncherMessage : public wxGenericMessageDialog
{
public:
    // place: what the pad's buttons do here, told while a pad is open.
    LauncherMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style,
                    PadPlace place)
        : wxGenericMessageDialog(parent, text, caption, style),
          m_place(place)
    {
    }

    // The toolkit's own ShowModal builds the box as it shows it; here the
    // legend goes below the buttons it built, before the box is shown.
    int ShowModal() override
    {
        DoCreateMsgdialog();
        AddPadLegend();
        TakeFocusWithoutWindowManager(this);
        // The generic box's own would build it a second time.
        return wxMessageDialogBase::ShowModal(); // NOLINT(bugprone-parent-virtual-call)
    }

protected:
    // Called once the box and its text exist, before they are laid out.
    void AddMessageDialogDetails(wxSizer* sizer) override
    {
        PresentDialog(this, ROLE_ALERT);
        SetAccessibleName(this, GetCaption());
        wxStaticText* made = nullptr;
        for (wxWindow* child : GetChildren())
        {
            if (!made)
                made = dynamic_cast<wxStaticText*>(child);
        }
        if (!made)
            return;
        // The toolkit would make the text the label of the button that
        // follows, and a screen reader would read the whole message as the
        // button's name.
        wxStaticText* text = new NotALabel<wxStaticText>(this, wxID_ANY, made->GetLabel());
        sizer->Replace(made, text, true);
        made->Destroy();
        WrapMessage(text);
    }

private:
    // Last: it names no control.
    void AddPadLegend()
    {
        if (CheckForGamepad() == 0)
            return;
        NavBindings bindings;
        DecodeNavBindings(globals->gamepadBindings, bindings);
        const wxString legend = PadLegend(m_place, bindings, SamplePads(0, 0, 0), MessageLanguage());
        GetSizer()->Add(new NotALabel<wxStaticText>(this, wxID_ANY, legend), 0,
                        wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
        GetSizer()->SetSizeHints(this);
        Fit();
    }

    PadPlace m_place;

    // The toolkit would show the text on one line as wide as it is. GTK
    // wraps it at the width it is given, between words or, in Chinese and
    // Japanese, between characters; the toolkit is told the size that takes.
    static void WrapMessage(wxStaticText* text)
    {
        const int width = text->GetCharWidth() * 50;
        PangoLayout* layout = gtk_widget_create_pango_layout(text->GetHandle(), text->GetLabel().utf8_str());
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        int wrappedWidth = 0;
        int wrappedHeight = 0;
        pango_layout_get_pixel_size(layout, &wrappedWidth, &wrappedHeight);
        g_object_unref(layout);
        gtk_label_set_line_wrap_mode(GTK_LABEL(text->GetHandle()), PANGO_WRAP_WORD_CHAR);
        text->SetMinSize(wxSize(std::min(width, text->GetBestSize().x), wrappedHeight));
    }
};

// Shown as the open message, which the pad and the quit handler reach. It
// is built, and centred on its parent, when it is shown.
static int ShowOpen(wxGenericMessageDialog& message)
{
    gOpenMessage = &message;
    const int answer = message.ShowModal();
    gOpenMessage = nullptr;
    return answer;
}

wxDialog* ModalDialog()
{
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node;
         node = node->GetPrevious())
    {
        // Asked at every poll: the class is checked before the cast, which
        // the toolkit's own cast macro does the other way round.
        wxWindow* window = node->GetData();
        if (!window->IsKindOf(wxCLASSINFO(wxDialog)))
            continue;
        wxDialog* dialog = static_cast<wxDialog*>(window);
        if (dialog->IsModal())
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
    LauncherMessage message(parent, text, MessageText(TEXT_LAUNCHER), wxOK | wxICON_ERROR, PAD_PLACE_MESSAGE);
    message.SetOKLabel(MessageText(TEXT_OKAY));
    ShowOpen(message);
    return !gQuitRequested;
}

bool AskMessage(wxWindow* parent, const wxString& text, const wxString& yes, const wxString& no)
{
    if (gQuitRequested)
        return false;
    LauncherMessage message(parent, text, LauncherTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                            PAD_PLACE_QUESTION);
    message.SetYesNoLabels(yes, no);
    // The toolkit's Escape looks for a Cancel or an Okay, which a question
    // has not: it would do nothing.
    message.SetEscapeId(wxID_NO);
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

wxGenericMessageDialog* OpenMessage()
{
    return gOpenMessage;
}

bool EndOpenMessage()
{
    if (!gOpenMessage || !gOpenMessage->IsModal())
        return false;
    gOpenMessage->EndModal(wxID_CANCEL);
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
