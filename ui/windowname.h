// The window's name as older window managers and tools read it.
#pragma once

class wxTopLevelWindow;

// Keeps the legacy WM_NAME of window equal to its title, from when it is
// realised and through every change. GTK converts a title that is not
// Latin-1 through the locale's character set, and where that fails (in
// the C locale, say) it leaves WM_NAME as it was.
void KeepLegacyName(wxTopLevelWindow* window);
