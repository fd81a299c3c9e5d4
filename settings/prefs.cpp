/*
 * Gives a new Prefs record its defaults and takes its starting language from the bundle. The
 * constructor calls ReadBundleLanguage, which parses a file only after IsReadableSettingsFile
 * accepts it. CurrentText later reads the language through globals, which must point to a record
 * by then.
 */
#include "settings/prefs.h"

#include "settings/paths.h"
#include "settings/texts.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <iterator>
#include <type_traits>

Prefs* globals = nullptr;

static_assert(std::extent_v<decltype(Prefs::gamepadBindings)> == GAMEPAD_SLOT_COUNT, "one binding per slot");

Prefs::Prefs()
    : language(0),
      fullscreen(true),
      vsync(true),
      postProcess(false),
      useGamepad(false)
{
    // Without a bundle there is no purchase_url.xml to look for.
    if (!GetBundleDir().empty())
        language = ReadBundleLanguage(GetBundleDir() + "/Contents/Resources/purchase_url.xml");
}

const wxString& CurrentText(int row)
{
    // Neither index is checked here: row and language must both lie inside the table.
    return textBible[row][globals->language];
}

bool IsReadableSettingsFile(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    // A size that cannot be determined counts as unreadable; exactly 131072 bytes still passes.
    return size != wxInvalidSize && size <= MAX_SETTINGS_FILE_SIZE;
}

wxInt64 ReadBundleLanguage(const wxString& path)
{
    // Its own vocabulary, unlike the codes of prefs.xml; "protuguese" is how
    // the bundles spell it.
    static const char* const names[] = {
        "english", "tchinese", "french", "german", "italian", "japanese", "korean", "spanish", "protuguese",
    };
    static_assert(std::size(names) == LANGUAGE_COUNT, "one name per language");

    if (!IsReadableSettingsFile(path))
        return 0;
    wxXmlDocument doc;
    if (!doc.Load(path, "UTF-8", 0))
        return 0;
    wxString value;
    if (!doc.GetRoot()->GetAttribute("language", &value))
        return 0;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        // The position is the language number, and case matters: "french" gives 2, "French" ends
        // at 0, the same as "english".
        if (value == names[i])
            return i;
    }
    return 0;
}
