#include "settings/bindingmap.h"

#include <wx/crt.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <iterator>

const wxString GamepadMap::buttonNames[] = {
    "up", "down", "left", "right", "back", "start", "a", "b", "x", "y", "leftshoulder", "rightshoulder",
};
static_assert(std::size(GamepadMap::buttonNames) == GAMEPAD_SLOT_COUNT, "one key per slot");

// strtoul's reading: digits at the start count even when other characters
// follow them; no digit or an overflow gives no number.
static bool ReadIndex(const wxString& token, uint32_t& index)
{
    const wxChar* start = token.wc_str();
    wxChar* end = nullptr;
    errno = 0;
    const unsigned long value = wxStrtoul(start, &end, 10);
    if (end == start || errno == ERANGE)
        return false;
    index = static_cast<uint32_t>(value);
    return true;
}

bool DecodeBinding(const wxString& text, Binding& binding)
{
    binding = Binding();
    if (text.empty())
        return true;

    // With a white-space delimiter the default mode works like strtok: runs
    // of spaces separate, and no empty tokens come back.
    wxStringTokenizer tokens(text, " ");
    const wxString kind = tokens.GetNextToken();
    const wxString number = tokens.GetNextToken();
    const wxString direction = tokens.GetNextToken();

    Binding decoded;
    if (kind == "button" && !number.empty())
        decoded.kind = BINDING_BUTTON;
    else if (kind == "stick" && !number.empty() && !direction.empty())
    {
        decoded.kind = BINDING_STICK;
        decoded.negative = direction != "+";
    }
    else
        return false;

    if (!ReadIndex(number, decoded.index))
        return false;
    binding = decoded;
    return true;
}

bool SameInput(const Binding& a, const Binding& b)
{
    return a.kind != BINDING_NONE && a.kind == b.kind && a.index == b.index &&
           (a.kind != BINDING_STICK || a.negative == b.negative);
}

wxString ButtonBinding(int button)
{
    return wxString::Format("button %i", button);
}

wxString StickBinding(int axis, bool negative)
{
    return wxString::Format("stick %i ", axis) + (negative ? "-" : "+");
}
