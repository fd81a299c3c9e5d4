// Where no window manager runs, nothing gives a new window the focus: the
// keys and the pad would stay with the window under it.
#pragma once

class wxTopLevelWindow;

// From when window is mapped, it takes the keyboard focus itself where no
// window manager would give it; once it is unmapped the window it stood
// over gets the focus back. Under a window manager it does nothing.
void TakeFocusWithoutWindowManager(wxTopLevelWindow* window);
