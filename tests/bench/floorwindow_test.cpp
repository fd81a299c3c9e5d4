// The benchmark's floor window held against the launcher's: the same kinds
// of windows in the same order, with the same texts and styles, in sizers of
// the same shape. The floor stands for what such a window costs; were the
// two to drift apart, its figures would stop meaning that.
#include "bench/floorframe.h"
#include "tests/support/gui/windowtest.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

std::string ClassOf(wxObject* object)
{
    return std::string(wxString(object->GetClassInfo()->GetClassName()).utf8_str());
}

// Class, text and style of a window. The lists' entries and the field's
// text are the record's, so only their kind counts.
std::string DescribeWindow(wxWindow* window)
{
    std::ostringstream line;
    line << ClassOf(window) << " style " << std::hex << window->GetWindowStyleFlag();
    if (!dynamic_cast<wxChoice*>(window) && !dynamic_cast<wxTextCtrl*>(window))
        line << " \"" << window->GetLabel().utf8_str() << '"';
    return line.str();
}

// One line for the sizer and one for each item, depth first.
void DescribeSizer(wxSizer* sizer, const std::string& indent, std::vector<std::string>& lines)
{
    std::ostringstream head;
    head << indent << ClassOf(sizer);
    if (auto* box = dynamic_cast<wxBoxSizer*>(sizer))
        head << " orientation " << box->GetOrientation();
    if (auto* grid = dynamic_cast<wxGridSizer*>(sizer))
        head << " " << grid->GetRows() << "x" << grid->GetCols() << " gaps " << grid->GetVGap() << ","
             << grid->GetHGap();
    if (auto* group = dynamic_cast<wxStaticBoxSizer*>(sizer))
        head << " around " << DescribeWindow(group->GetStaticBox());
    lines.push_back(head.str());
    for (wxSizerItem* item : sizer->GetChildren())
    {
        std::ostringstream line;
        line << indent << "  proportion " << item->GetProportion() << " flags " << std::hex << item->GetFlag()
             << std::dec << " border " << item->GetBorder() << ": ";
        if (item->IsWindow())
        {
            lines.push_back(line.str() + DescribeWindow(item->GetWindow()));
        }
        else if (item->IsSizer())
        {
            lines.push_back(line.str() + "sizer");
            DescribeSizer(item->GetSizer(), indent + "    ", lines);
        }
        else
        {
            lines.push_back(line.str() + "spacer");
        }
    }
}

// The frame, its one panel, the panel's children in order and its sizers.
std::vector<std::string> Describe(wxFrame* frame)
{
    std::ostringstream head;
    head << "frame \"" << frame->GetTitle().utf8_str() << "\" style " << std::hex
         << frame->GetWindowStyleFlag() << " children " << frame->GetChildren().GetCount();
    std::vector<std::string> lines = {head.str()};
    wxWindow* panel = frame->GetChildren().GetFirst()->GetData();
    lines.push_back("  " + DescribeWindow(panel));
    for (wxWindow* child : panel->GetChildren())
        lines.push_back("    " + DescribeWindow(child));
    if (panel->GetSizer())
        DescribeSizer(panel->GetSizer(), "  ", lines);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    return joined;
}

} // namespace

using FloorWindow = LauncherWindowTest;

// On this run's tall screen the launcher shows its banner, as the floor
// always does.
TEST_F(FloorWindow, BuiltLikeTheLauncherWindow)
{
    m_prefs.language = LANGUAGE_ENGLISH;
    LauncherFrame* launcher = Open();
    ASSERT_NE(launcher->m_languageBox->GetPrevSibling(), nullptr) << "the launcher shows no banner";
    const std::vector<std::string> expected = Describe(launcher);
    // A description that said little would match anything.
    ASSERT_GT(expected.size(), 30u) << Joined(expected);

    FloorFrame* floor = new FloorFrame;
    floor->Show(true);
    Pump(100);
    EXPECT_EQ(Joined(Describe(floor)), Joined(expected));
    floor->Destroy();
    Pump();
}
