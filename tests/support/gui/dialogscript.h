// Steps for tests that drive modal dialogs, and the inputs they send
// without waiting: a click with the real pointer, a window manager's close.
#pragma once

#include "tests/support/gui/guitest.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

// Steps run one after another from a timer, so they go on inside whatever
// loop is running, the modal loops of the dialogs included. No step yields.
class Script : public wxTimer
{
public:
    // Runs action once ready() holds; fails when it does not hold within
    // timeoutMs of the previous step.
    Script& Step(const std::string& what, std::function<bool()> ready, std::function<void()> action = {},
                 int timeoutMs = 3000)
    {
        m_steps.push_back({what, std::move(ready), std::move(action), timeoutMs});
        return *this;
    }
    Script& Do(const std::string& what, std::function<void()> action)
    {
        return Step(
            what, [] { return true; }, std::move(action));
    }
    // Lets ms pass; the inputs set so far have that long to show.
    Script& Wait(int ms)
    {
        return Step(
            "wait", [this, ms] { return Elapsed() >= ms; }, {}, ms + 1000);
    }

    // Starts the script, runs trigger (which may open a modal dialog and so
    // return only when the script has ended it), then waits for the end.
    void Run(const std::function<void()>& trigger)
    {
        m_stepStart = wxGetLocalTimeMillis();
        Start(10, wxTIMER_CONTINUOUS);
        trigger();
        const wxLongLong end = wxGetLocalTimeMillis() + 60000;
        while (!Done() && wxGetLocalTimeMillis() < end)
            Pump(20);
        Stop();
        EXPECT_TRUE(m_next == m_steps.size()) << "script did not finish";
    }

    bool Done() const { return m_next == m_steps.size() && !m_aborting; }
    long Elapsed() const { return (wxGetLocalTimeMillis() - m_stepStart).ToLong(); }

    void Notify() override
    {
        if (m_aborting)
        {
            // One per tick: each dialog's loop must end before its caller's.
            if (wxDialog* dialog = OpenModal())
                dialog->EndModal(0);
            else
                m_aborting = false;
            return;
        }
        if (m_next == m_steps.size())
        {
            // A dialog the steps should have ended would hold the test forever.
            if (OpenModal() && Elapsed() > 3000)
            {
                ADD_FAILURE() << "a dialog stayed open after the last step";
                m_aborting = true;
            }
            return;
        }
        Entry& step = m_steps[m_next];
        if (!step.ready())
        {
            if (Elapsed() > step.timeoutMs)
            {
                ADD_FAILURE() << "timed out: " << step.what;
                m_next = m_steps.size();
                m_aborting = true;
            }
            return;
        }
        ++m_next;
        m_stepStart = wxGetLocalTimeMillis();
        if (step.action)
            step.action();
    }

private:
    // The innermost modal dialog.
    static wxDialog* OpenModal()
    {
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        {
            wxDialog* dialog = dynamic_cast<wxDialog*>(*it);
            if (dialog && dialog->IsModal())
                return dialog;
        }
        return nullptr;
    }

    struct Entry
    {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> action;
        int timeoutMs;
    };
    std::vector<Entry> m_steps;
    size_t m_next = 0;
    bool m_aborting = false;
    wxLongLong m_stepStart;
};

// The shown top-level window of class T, if any.
template <class T> T* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        T* found = dynamic_cast<T*>(window);
        if (found && found->IsShown())
            return found;
    }
    return nullptr;
}

// A click with the real pointer that does not wait for its events: for use
// inside script steps.
void Click(wxWindow* window);
// What a window manager sends when the close box of a window is clicked.
void ClickCloseBox(wxWindow* window);
