// What lies under a modal dialog does not change. GTK's modal grab keeps
// out the pointer and the keys, not an accessibility action: a box ticked,
// a list entry chosen or a text typed over AT-SPI would change the window
// under the dialog (the buttons' handlers refuse on their own).
#pragma once

// Once, before the first dialog: from then on a change to a check box, a
// list or a text field under a modal dialog or message box is undone at
// once, and its handler never runs.
void GuardWindowsUnderModals();
