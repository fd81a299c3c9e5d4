/*
 * Opens the launcher window for a test, sends it simulated keys and pointer clicks, and takes
 * everything down again. Open starts SDL before it builds the frame, so pads have to be attached
 * before the first Open. The dialog hooks turn an unexpected modal dialog into a test failure and
 * record what an expected message box said.
 */
#include "tests/support/gui/windowtest.h"

#include "tests/support/testutil.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>

void LauncherWindowTest::TearDown()
{
    CloseWindow();
    if (m_sdlStarted)
        TermSDL();
    if (!m_inputFolder.empty())
    {
        gInputDeviceFolder = m_savedInputFolder;
        std::filesystem::remove_all(m_inputFolder);
    }
}

std::string LauncherWindowTest::WatchInputFolder()
{
    // A second call returns the same folder; swapping again would overwrite the saved system path
    // with the temporary one, and TearDown could not restore it.
    if (m_inputFolder.empty())
    {
        m_savedInputFolder = gInputDeviceFolder;
        m_inputFolder = MakeTempDir("input");
        gInputDeviceFolder = wxString::FromUTF8(m_inputFolder);
    }
    return m_inputFolder;
}

void LauncherWindowTest::AttachPads(const std::vector<PadShape>& shapes)
{
    ASSERT_FALSE(m_sdlStarted) << "SDL would not see the pads";
    if (!m_pads)
        m_pads = std::make_unique<VirtualPads>();
    ASSERT_TRUE(m_pads->IsOk()) << m_pads->Error();
    for (const PadShape& shape : shapes)
        ASSERT_GE(m_pads->Attach(shape.axes, shape.buttons, shape.hats), 0) << m_pads->Error();
}

void LauncherWindowTest::StartSdl()
{
    if (m_sdlStarted)
        return;
    InitSDL();
    m_sdlStarted = true;
}

LauncherFrame* LauncherWindowTest::Open()
{
    EXPECT_FALSE(m_frame) << "the previous window is still open";
    StartSdl();
    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    m_frame = frame;
    // The old counter lives until this line, so Ticks() still answers after its window has closed;
    // by then its weak reference is empty and it unbinds nothing.
    m_ticks = std::make_unique<EventCounter<wxTimerEvent>>(frame, wxEVT_TIMER);
    frame->Show(true);
    Pump(100);
    return frame;
}

void LauncherWindowTest::OpenActive()
{
    Open();
    ClickOn(m_frame->m_languageLabel);
    Pump(SEEN_MS);
    ASSERT_TRUE(m_frame->IsActive());
}

void LauncherWindowTest::CloseWindow()
{
    // Destroy on a top-level window only queues the deletion; the Pump below lets it happen, which
    // also empties m_frame.
    if (m_frame)
        m_frame->Destroy();
    Pump();
}

void Choose(wxChoice* combo, const wxString& entry)
{
    // Up and Down step through the entries of a closed combo box, each step
    // a selection of its own; the toolkit's Select() would jump to entry 0
    // without any event when its Home key does nothing.
    const int target = combo->FindString(entry, true);
    ASSERT_NE(target, wxNOT_FOUND) << "no entry " << entry.utf8_str();
    combo->SetFocus();
    Pump(20);
    wxUIActionSimulator sim;
    // From entry 0 to entry 3 takes three Downs, from 5 to 3 two Ups. The limit on presses ends
    // the loop when the keys do not reach the control.
    for (unsigned presses = 0; combo->GetSelection() != target && presses <= combo->GetCount(); ++presses)
    {
        sim.Char(combo->GetSelection() < target ? WXK_DOWN : WXK_UP);
        Pump(20);
    }
    EXPECT_EQ(combo->GetSelection(), target) << "the keys did not reach " << entry.utf8_str();
    Pump(30);
}

void TypeInto(wxTextCtrl* field, const char* text)
{
    field->SetFocus();
    Pump(20);
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Char(WXK_DELETE);
    sim.Text(text);
    Pump(50);
}

int DialogGuard::Enter(wxDialog* dialog)
{
    // wxID_NONE would let the dialog really open and block; any other value is taken as its answer
    // without showing it.
    const int result = wxTestingModalHook::Enter(dialog);
    return result == wxID_NONE ? wxID_CANCEL : result;
}

void DialogGuard::ReportFailure(const wxString& message)
{
    ADD_FAILURE() << message.utf8_str();
}

int ExpectMessage::OnInvoked(wxGenericMessageDialog* dialog) const
{
    m_seen->message = dialog->GetMessage();
    m_seen->caption = dialog->GetCaption();
    m_seen->style = dialog->GetMessageDialogStyle();
    return wxID_OK;
}

wxString LegacyName(wxWindow* window)
{
    GdkWindow* shown = gtk_widget_get_window(window->GetHandle());
    Display* display = GDK_WINDOW_XDISPLAY(shown);
    XTextProperty property;
    if (!XGetWMName(display, GDK_WINDOW_XID(shown), &property))
        return "(none)";
    char** list = nullptr;
    int count = 0;
    wxString name = "(not decoded)";
    // A positive result counts characters that could not be converted, so only an exact Success
    // with a single string is taken as the name.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success && count == 1)
        name = wxString::FromUTF8(list[0]);
    // The list and the property's value are separate Xlib allocations, each with its own release
    // call.
    if (list)
        XFreeStringList(list);
    XFree(property.value);
    return name;
}
