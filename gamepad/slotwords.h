// What the capture dialog shows and says of bindings and slots, in the
// player's language; prefs.xml keeps the bindings' own grammar.
#pragma once

#include "settings/bindingmap.h"

#include <wx/string.h>

#include <cstddef>

// A slot's name in language.
wxString SlotName(size_t slot, int language);

// A binding as the capture's line shows it, in language: in words, empty
// for none, and a text that is no binding as it is written.
wxString BindingShown(const wxString& binding, int language);

// The capture's note when captured already sits on other slots: which, and
// what confirming it (Okay, or from the pad the release) does to each, as
// AssignCapture does it. Empty when no other slot holds it.
wxString TakenNote(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot, const wxString& captured,
                   bool fromPad, int language);
