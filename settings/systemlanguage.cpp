/*
 * Chooses the column of textBible in which a message is shown. The environment is narrowed to one
 * locale name, the name is cut to language and territory, and its place in a fixed list of codes
 * is the index, or -1. That result counts only until SetLanguageKnown is called; from then on the
 * language in globals decides.
 */
#include "settings/systemlanguage.h"

#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/tokenzr.h>

#include <cstdlib>

static bool gLanguageKnown = false;

int LanguageOfLocale(const wxString& locale)
{
    // language[_territory][.codeset][@modifier]
    const wxString name = locale.BeforeFirst('.').BeforeFirst('@');
    const wxString language = name.BeforeFirst('_').Lower();
    // AfterFirst gives an empty string when there is no underscore, so a bare "zh" has no
    // territory and ends at -1.
    const wxString territory = name.AfterFirst('_').Upper();
    static const char* const codes[] = {"en", "zh", "fr", "de", "it", "ja", "ko", "es", "pt"};
    static_assert(sizeof(codes) / sizeof(codes[0]) == LANGUAGE_COUNT, "one code per language");
    for (int index = 0; index < LANGUAGE_COUNT; ++index)
    {
        if (language != codes[index])
            continue;
        // Chinese is Traditional only where it is written so.
        if (index == LANGUAGE_TCHINESE && territory != "TW" && territory != "HK" && territory != "MO")
            return -1;
        return index;
    }
    return -1;
}

static bool IsSet(const char* value)
{
    return value && value[0] != '\0';
}

int LanguageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang, const char* language)
{
    // A variable set to nothing counts as unset: an empty LC_ALL still lets LANG decide.
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    if (!IsSet(locale))
        return -1;
    const wxString name(locale);
    if (name == "C" || name.StartsWith("C.") || name == "POSIX")
        return -1;
    if (IsSet(language))
    {
        wxStringTokenizer list(language, ":");
        while (list.HasMoreTokens())
        {
            // Entries without a match are passed over: "nl:de:fr" gives 3, German.
            const int found = LanguageOfLocale(list.GetNextToken());
            if (found >= 0)
                return found;
        }
    }
    return LanguageOfLocale(name);
}

int SystemLanguage()
{
    return LanguageOfEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                                 std::getenv("LANGUAGE"));
}

void SetLanguageKnown()
{
    gLanguageKnown = true;
}

int MessageLanguage()
{
    // Read even when the system's language wins, so globals must be valid before the first
    // message.
    const int record = static_cast<int>(globals->language);
    if (gLanguageKnown)
        return record;
    const int system = SystemLanguage();
    // Zero is English, a real answer, so only negative values fall back.
    return system >= 0 ? system : record;
}

const wxString& MessageText(int row)
{
    return textBible[row][MessageLanguage()];
}
