// Binding strings as a hand-edited prefs.xml may hold them: the decoder
// never crashes, gives a valid kind, ignores extra spaces, and agrees with
// the strings the capture dialog writes.
#include "fuzz/fuzzsupport.h"

#include <climits>

static bool SameBinding(const Binding& a, const Binding& b)
{
    return a.kind == b.kind && a.index == b.index && a.negative == b.negative;
}

static std::string Describe(const wxString& text, const Binding& b)
{
    return Quoted(text) + " -> kind " + std::to_string(b.kind) + " index " + std::to_string(b.index) +
           (b.negative ? " negative" : "");
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = TextOfBytes(data, size);
    Binding binding;
    const bool ok = DecodeBinding(text, binding);
    REQUIRE(binding.kind == BINDING_NONE || binding.kind == BINDING_BUTTON || binding.kind == BINDING_STICK,
            "bad kind: " + Describe(text, binding));
    REQUIRE(!binding.negative || binding.kind == BINDING_STICK,
            "negative without a stick: " + Describe(text, binding));
    if (!ok)
        REQUIRE(binding.kind == BINDING_NONE && binding.index == 0 && !binding.negative,
                "refused but assigned: " + Describe(text, binding));
    if (text.empty())
        REQUIRE(ok && binding.kind == BINDING_NONE, "empty text not unassigned");

    // Spaces before, between and after the tokens change nothing.
    wxString spaced = "  " + text + " ";
    spaced.Replace(" ", "   ");
    Binding again;
    const bool spacedOk = DecodeBinding(spaced, again);
    if (!text.empty())
        REQUIRE(spacedOk == ok && SameBinding(binding, again),
                "spaces changed " + Describe(text, binding) + " into " + Describe(spaced, again));

    // The dialog's own strings for the decoded input decode to the same.
    if (ok && binding.index <= unsigned(INT_MAX) && binding.kind != BINDING_NONE)
    {
        const wxString written = binding.kind == BINDING_BUTTON
                                     ? ButtonBinding(int(binding.index))
                                     : StickBinding(int(binding.index), binding.negative);
        Binding back;
        REQUIRE(DecodeBinding(written, back) && SameBinding(binding, back),
                "written form " + Describe(written, back) + " differs from " + Describe(text, binding));
    }
    return 0;
}
