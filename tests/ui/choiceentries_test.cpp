// A list filled at once: every entry in order, none chosen, no event sent,
// as wide on the screen as its widest entry wherever that entry lies, and
// replaced whole by the next fill.
#include "ui/choiceentries.h"
#include "tests/support/gui/guitest.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>
#include <gtest/gtest.h>

namespace
{

// Entries differ from one another, so a lost or swapped one shows up in a comparison. An index
// outside the range leaves wide out: Sizes(3, -1, wide) gives 640x480, 641x481, 642x482.
wxArrayString Sizes(int count, int wideAt, const wxString& wide)
{
    wxArrayString entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(i == wideAt ? wide : wxString::Format("%dx%d", 640 + i, 480 + i));
    return entries;
}

// What GTK needs to show the chosen entry whole.
int NeededWidth(wxChoice* choice)
{
    int natural = 0;
    gtk_widget_get_preferred_width(gtk_bin_get_child(GTK_BIN(choice->GetHandle())), nullptr, &natural);
    return natural;
}

// The width layout really gave the same inner widget; it means something only once the frame is
// shown and events have been pumped.
int ShownWidth(wxChoice* choice)
{
    return gtk_widget_get_allocated_width(gtk_bin_get_child(GTK_BIN(choice->GetHandle())));
}

} // namespace

TEST(ChoiceEntries, EveryEntryShownWholeAndReplacedWhole)
{
    const wxString wide = "Automatique (la plus grande)";
    struct Case
    {
        const char* name;
        int count;
        int wideAt;
    };
    const Case cases[] = {
        {"widest first", 40, 0}, {"widest in the middle", 600, 300}, {"widest last", 40, 39}};
    for (const Case& c : cases)
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "entries");
        wxPanel* panel = new wxPanel(frame);
        wxChoice* choice = new wxChoice(panel, wxID_ANY);
        int events = 0;
        choice->Bind(wxEVT_CHOICE, [&events](wxCommandEvent&) { ++events; });
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(choice, 0, wxALL, 4);
        panel->SetSizer(sizer);

        // An entry from before the fill; if the fill only appended, it would stay in front and the
        // comparison below would fail.
        choice->Append("stale");
        const wxArrayString entries = Sizes(c.count, c.wideAt, wide);
        SetChoiceEntries(choice, entries);
        EXPECT_EQ(choice->GetStrings(), entries) << c.name;
        EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << c.name;

        // Fit takes the list's best size, so it has to come after the fill.
        sizer->Fit(frame);
        frame->Show();
        // Choosing the widest entry makes NeededWidth measure that one. SetSelection sends no
        // wxEVT_CHOICE, so the count stays 0.
        choice->SetSelection(c.wideAt);
        Pump(100);
        EXPECT_EQ(choice->GetStringSelection(), wide) << c.name;
        EXPECT_GE(ShownWidth(choice), NeededWidth(choice)) << c.name << ": the widest entry is cut";

        const wxArrayString next = Sizes(3, -1, wide);
        SetChoiceEntries(choice, next);
        // Renames one entry after the fill: its neighbours must keep their places and texts.
        choice->SetString(0, "Automatic");
        EXPECT_EQ(choice->GetStrings(),
                  wxArrayString(3, std::vector<wxString>{"Automatic", "641x481", "642x482"}.data()))
            << c.name;
        EXPECT_EQ(events, 0) << c.name;
        // Destroy defers the deletion of a frame; pumping here lets it happen while events, which
        // the handler holds by reference, is still in scope.
        frame->Destroy();
        Pump();
    }
}
