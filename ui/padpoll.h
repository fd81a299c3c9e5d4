// The pace of the pad's polling, shared by the window that refreshes the
// joystick state and the dialogs that read it.
#pragma once

#include "gamepad/padpace.h"

#include <chrono>

class wxTimer;

// wxTimer counts in int milliseconds.
constexpr int TimerMs(std::chrono::milliseconds period)
{
    return static_cast<int>(period.count());
}

// Whether a window of the launcher, a message box included, is the active
// one: only then can the pad act, and only then does fast polling pay.
bool LauncherIsActive();

// The period the window that refreshes the pads polls at now.
std::chrono::milliseconds PadPollPeriod();
void SetPadPollPeriod(std::chrono::milliseconds period);

// A capture is open: it waits for one input, which may come and go between
// two slow polls (a trigger pulled and let go), so the pad is read fast
// while the launcher is active.
void SetPadAwaited(bool awaited);
bool PadAwaited();

// Restarts a dialog's running poll timer when the pace has changed since.
void KeepPadPace(wxTimer& timer);

// The pace of the timer that refreshes the pads; the period it sets is the
// one the dialogs follow.
class PadPollPace
{
public:
    explicit PadPollPace(wxTimer& timer);

    // The timer at the period state asks for, stopped where nothing needs
    // a poll: no pad and nothing to look for (run false), or every pad
    // waking the launcher itself.
    void Step(const PadPollState& state, bool run);

private:
    wxTimer& m_timer;
};
