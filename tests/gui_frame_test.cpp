/*
 * Opens the launcher window on a settings record the test fills in, and checks that its texts come
 * up in the stored language.
 */
#include "guitest.h"
#include "launcherframe.h"
#include "prefs.h"
#include "texts.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace
{

// A window built from a prepared record, destroyed at the end of the test.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { globals = &m_prefs; }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Destroy only schedules the deletion of a top-level window, so events are run here to let
        // it go while globals still points at m_prefs.
        Pump();
        globals = nullptr;
    }
    LauncherFrame* Open()
    {
        m_frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
        m_frame->Show(true);
        Pump(100);
        return m_frame;
    }

    Prefs m_prefs;
    LauncherFrame* m_frame = nullptr;
};

} // namespace

TEST_F(FrameTest, LabelsInTheStoredLanguage)
{
    // Must come before Open, which looks up the title as it creates the window.
    m_prefs.language = LANGUAGE_FRENCH;
    LauncherFrame* frame = Open();
    EXPECT_EQ(frame->GetTitle(), "Lanceur");
    EXPECT_EQ(frame->m_languageLabel->GetLabel(), "Langue:");
    EXPECT_EQ(frame->m_launchButton->GetLabel(), "Lancer");
    EXPECT_EQ(frame->m_languageCombo->GetSelection(), LANGUAGE_FRENCH);
    EXPECT_EQ(frame->m_resolutionCombo->GetString(0), "Automatique");
}
