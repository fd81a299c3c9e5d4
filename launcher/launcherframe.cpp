#include "launcher/launcherframe.h"

#include "ui/accessible.h"
#include "gamepad/joysticks.h"
#include "ui/appicon/appicon.h"
#include "ui/dialogfocus.h"
#include "ui/textsize.h"
#include "ui/windowname.h"
#include "launcher/banner/splash.h"
#include "launcher/windowtexts.h"
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/fswatcher.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <SDL.h>

#include <gtk/gtk.h>

wxBEGIN_EVENT_TABLE(LauncherFrame, wxFrame)
    EVT_BUTTON(ID_LAUNCH, LauncherFrame::OnLaunch)
    EVT_BUTTON(ID_CANCEL, LauncherFrame::OnCancel)
    EVT_CHECKBOX(ID_FULLSCREEN, LauncherFrame::OnFullscreen)
    EVT_CHECKBOX(ID_GAMEPAD, LauncherFrame::OnGamepad)
    EVT_CHOICE(ID_LANGUAGE, LauncherFrame::OnLanguageSelection)
    EVT_TIMER(ID_TIMER, LauncherFrame::OnTimer)
    EVT_TEXT_MAXLEN(wxID_ANY, LauncherFrame::OnParametersFull)
    EVT_TIMER(ID_RELIST_TIMER, LauncherFrame::OnRelistTimer)
    EVT_FSWATCHER(wxID_ANY, LauncherFrame::OnDeviceChange)
    EVT_ACTIVATE(LauncherFrame::OnActivate)
wxEND_EVENT_TABLE()

static wxBitmap DecodePng(const unsigned char* bytes, size_t size)
{
    wxMemoryInputStream stream(bytes, size);
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1);
    return wxBitmap(image);
}

namespace
{
// The banner's two pictures, the larger decoded only when a size other than
// the smaller one's is asked for: at a scale factor of 1 it would cost most of
// what the window adds to start-up and never be shown.
class BannerPictures : public wxBitmapBundleImpl
{
public:
    BannerPictures()
        : m_small(DecodePng(splash_png, splash_png_size))
    {
    }

    wxSize GetDefaultSize() const override { return m_small.GetSize(); }
    wxSize GetPreferredBitmapSizeAtScale(double scale) const override { return DoGetPreferredSize(scale); }
    wxBitmap GetBitmap(const wxSize& size) override
    {
        if (size == m_small.GetSize())
            return m_small;
        // Both, as a plain set chooses and scales them.
        if (!m_both.IsOk())
            m_both = wxBitmapBundle::FromBitmaps(m_small, DecodePng(splash2x_png, splash2x_png_size));
        return m_both.GetBitmap(size);
    }

protected:
    double GetNextAvailableScale(size_t& i) const override
    {
        const double scales[] = {1.0, 2.0};
        return i < 2 ? scales[i++] : 0.0;
    }

private:
    wxBitmap m_small;
    wxBitmapBundle m_both;
};
} // namespace

// The picture shows the game's name; a screen reader says it. Left out on
// a small screen, where the window would not fit with it.
static wxStaticBitmap* CreateBanner(wxWindow* panel)
{
    if (wxDisplay().GetGeometry().GetHeight() <= 600)
        return nullptr;
    // The larger picture is shown at a scale factor of 2; the control keeps
    // the size of the smaller one.
    const wxBitmapBundle pictures = wxBitmapBundle::FromImpl(new BannerPictures);
    wxStaticBitmap* banner =
        new wxStaticBitmap(panel, wxID_ANY, pictures, wxDefaultPosition, wxDefaultSize, 0);
    SetAccessibleName(banner, APP_NAME);
    return banner;
}

// After the default handler: the window has drawn itself once.
static gboolean OnFirstDraw(GtkWidget* widget, cairo_t*, gpointer frame)
{
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnFirstDraw), frame);
    static_cast<LauncherFrame*>(frame)->CallAfter(&LauncherFrame::AfterFirstPaint);
    return FALSE;
}

LauncherFrame::LauncherFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN),
      m_timer(this, ID_TIMER),
      m_launched(false),
      m_pad(this),
      m_deviceWatch(this, ID_RELIST_TIMER),
      m_padWindowOpen(false),
      m_padLegend(nullptr),
      m_pollPace(m_timer),
      m_argumentsNote(nullptr),
      m_padWake([this] { PollPads(); }),
      m_padLost(false)
{
    // The sizes a window manager shows from the map on; the others follow
    // the first paint.
    SetIcons(FirstLauncherIcons());
    KeepLegacyName(this);
    // Else only a pointer lying over it would give it the keys and the pad.
    TakeFocusWithoutWindowManager(this);
    wxPanel* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    wxStaticBitmap* banner = CreateBanner(panel);
    CreateControls(panel);
    panel->SetSizer(LayOutControls(banner));

    EnumerateModes();
    SetLanguageSettings();
    SetGraphicsSettings();
    SetArgumentsSettings();
    ShowPadLegend();
    m_startChoices = Choices();

    m_topSizer->Fit(this);
    Centre(wxBOTH);
    // Without a joystick the timer would only wake the idle launcher ten
    // times a second for nothing; the watcher brings pads in instead.
    UpdatePollTimer();
    // The watcher hooks into the running event loop, which starts later.
    CallAfter(&LauncherFrame::WatchInputDevices);
    g_signal_connect_after(GetHandle(), "draw", G_CALLBACK(OnFirstDraw), this);
}

// What the window needs only once it is on the screen.
void LauncherFrame::AfterFirstPaint()
{
    FillArgumentsField();
    SetIcons(LauncherIcons());
}

// In Tab order: the pad walks the panel's children as they are created.
void LauncherFrame::CreateControls(wxWindow* panel)
{
    m_languageBox = new wxStaticBox(panel, wxID_ANY, "");
    m_languageLabel = new wxStaticText(panel, wxID_ANY, WindowTextOf(&LauncherFrame::m_languageLabel));
    // A list without an entry: a screen reader reads its label, its role and
    // its whole value, and the new value when Up or Down changes it. The
    // read-only entry of a combo box is read one character short.
    m_languageCombo = new wxChoice(panel, ID_LANGUAGE);
    m_graphicsBox = new wxStaticBox(panel, wxID_ANY, "");
    m_resolutionLabel = new wxStaticText(panel, wxID_ANY, WindowTextOf(&LauncherFrame::m_resolutionLabel));
    m_resolutionCombo = new wxChoice(panel, wxID_ANY);
    m_fullscreenCheck = new wxCheckBox(panel, ID_FULLSCREEN, WindowTextOf(&LauncherFrame::m_fullscreenCheck));
    m_vsyncCheck = new wxCheckBox(panel, wxID_ANY, WindowTextOf(&LauncherFrame::m_vsyncCheck));
    m_postProcessCheck = new wxCheckBox(panel, wxID_ANY, WindowTextOf(&LauncherFrame::m_postProcessCheck));
    m_gamepadCheck = new wxCheckBox(panel, ID_GAMEPAD, WindowTextOf(&LauncherFrame::m_gamepadCheck));
    m_parametersBox = new wxStaticBox(panel, wxID_ANY, "");
    m_parametersLabel = new wxStaticText(panel, wxID_ANY, WindowTextOf(&LauncherFrame::m_parametersLabel));
    m_parametersText = new wxTextCtrl(panel, wxID_ANY, "");
    HoldTextWhole(m_parametersText);
    m_launchButton = new wxButton(panel, ID_LAUNCH, WindowTextOf(&LauncherFrame::m_launchButton));
    m_cancelButton = new wxButton(panel, ID_CANCEL, WindowTextOf(&LauncherFrame::m_cancelButton));
}

// banner: null where the screen has no room for it.
wxSizer* LauncherFrame::LayOutControls(wxWindow* banner)
{
    wxStaticBoxSizer* languageSizer = new wxStaticBoxSizer(m_languageBox, wxVERTICAL);
    languageSizer->Add(m_languageLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    languageSizer->Add(m_languageCombo, 0, wxALL, 4);

    wxGridSizer* checks = new wxGridSizer(2, 2, 2, 2);
    checks->Add(m_fullscreenCheck, 0, 0, 0);
    checks->Add(m_vsyncCheck, 0, 0, 0);
    checks->Add(m_postProcessCheck, 0, 0, 0);
    checks->Add(m_gamepadCheck, 0, 0, 0);
    wxStaticBoxSizer* graphicsSizer = new wxStaticBoxSizer(m_graphicsBox, wxVERTICAL);
    graphicsSizer->Add(m_resolutionLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    graphicsSizer->Add(m_resolutionCombo, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    graphicsSizer->Add(checks, 0, wxEXPAND | wxALL, 4);

    wxStaticBoxSizer* parametersSizer = new wxStaticBoxSizer(m_parametersBox, wxVERTICAL);
    parametersSizer->Add(m_parametersLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    parametersSizer->Add(m_parametersText, 0, wxEXPAND | wxALL, 4);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_launchButton, 1, wxLEFT, 4);
    buttons->Add(m_cancelButton, 0, wxLEFT | wxRIGHT, 4);

    m_topSizer = new wxBoxSizer(wxVERTICAL);
    if (banner)
        m_topSizer->Add(banner, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 10);
    m_topSizer->Add(languageSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    m_topSizer->Add(graphicsSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    m_topSizer->Add(parametersSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    m_topSizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    return m_topSizer;
}

void LauncherFrame::OnTimer(wxTimerEvent&)
{
    PollPads();
}

// Where the pads wake the window, no poll may have seen it come to the
// front or leave it: one does now, once GTK counts it so, and what is held
// then is quiet until released.
void LauncherFrame::OnActivate(wxActivateEvent& event)
{
    CallAfter(&LauncherFrame::PollPads);
    event.Skip();
}
