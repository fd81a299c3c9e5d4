// prefs.xml: read once at start, written at Launch.
#include "settings/prefs.h"

#include "settings/paths.h"
#include "settings/savefile.h"
#include "settings/texts.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

static const char PREFS_FILE_NAME[] = "/prefs.xml";

wxString PreferencesPath()
{
    const wxString& dir = GetUserDir();
    return dir.empty() ? wxString() : dir + PREFS_FILE_NAME;
}

wxString ShownPreferencesPath()
{
    const wxString path = PreferencesPath();
    return path.empty() ? UserDirIn("~") + PREFS_FILE_NAME : path;
}

wxString UnreadableCopyPath()
{
    return PreferencesPath() + ".unreadable";
}

// Set by each read: the next save keeps what the player had before
// replacing it, since a hand-edited file may hold what they want back.
static bool gKeepUnreadable = false;

// The loader runs with white space kept: by default it drops every piece of
// text it meets before the first one that is not white space, and it meets a
// line break or a character reference as a piece of its own, so "\n-x" would
// come back as "-x". The content is the first text or CDATA child that is
// not white space only, so that the indentation before a comment or a CDATA
// section of a hand-edited file does not hide the value behind it; a text of
// white space only still reads as empty.
static bool IsBlank(const wxString& text)
{
    return text.find_first_not_of(" \t\r\n") == wxString::npos;
}

static wxString Content(const wxXmlNode* element)
{
    for (const wxXmlNode* node = element->GetChildren(); node; node = node->GetNext())
    {
        const wxXmlNodeType type = node->GetType();
        if ((type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE) && !IsBlank(node->GetContent()))
            return node->GetContent();
    }
    return wxString();
}

static bool IsTrue(const wxString& content)
{
    return content == "True";
}

static void ReadGamepadMap(const wxXmlNode* map, Prefs& prefs)
{
    for (const wxXmlNode* node = map->GetChildren(); node; node = node->GetNext())
    {
        for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        {
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == GamepadMap::buttonNames[slot])
            {
                prefs.gamepadBindings[slot] = Content(node);
                break;
            }
        }
    }
}

static wxInt64 LanguageOfCode(const wxString& code)
{
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        if (code == prefsLangTable[i])
            return i;
    }
    return 0;
}

// Nothing at the path at all, as before the first save; a folder on the way
// that is a file counts as nothing too, since no file can be there.
static bool IsMissing(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

static bool LoadPreferences(const wxString& path, wxXmlDocument& doc)
{
    return IsReadableSettingsFile(path) && doc.Load(path, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) &&
           doc.GetRoot()->GetName() == "preferences";
}

bool ReadPreferences(PrefsFileState* state)
{
    const wxString path = PreferencesPath();
    wxXmlDocument doc;
    const bool loaded = LoadPreferences(path, doc);
    const PrefsFileState found = loaded            ? PREFS_FILE_READ
                                 : IsMissing(path) ? PREFS_FILE_MISSING
                                                   : PREFS_FILE_UNREADABLE;
    gKeepUnreadable = found == PREFS_FILE_UNREADABLE;
    if (state)
        *state = found;
    if (!loaded)
        return false;

    Prefs prefs = *globals;
    for (const wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = node->GetName();
        if (name == "language")
            prefs.language = LanguageOfCode(Content(node));
        else if (name == "resolution")
            prefs.resolution = Content(node);
        else if (name == "args")
            prefs.arguments = Content(node);
        else if (name == "fullscreen")
            prefs.fullscreen = IsTrue(Content(node));
        else if (name == "vsync")
            prefs.vsync = IsTrue(Content(node));
        else if (name == "postprocess")
            prefs.postProcess = IsTrue(Content(node));
        else if (name == "usegamepad")
            prefs.useGamepad = IsTrue(Content(node));
        else if (name == "gamepadmap")
            ReadGamepadMap(node, prefs);
    }
    // Settings that could not be saved again make the file one this reader
    // cannot take: told of and kept like any other.
    if (PreferencesDocument(prefs).size() > MAX_SETTINGS_FILE_SIZE)
    {
        gKeepUnreadable = true;
        if (state)
            *state = PREFS_FILE_UNREADABLE;
        return false;
    }
    *globals = prefs;
    return true;
}

// XML 1.0 cannot hold every character: a control character or a lone
// surrogate would make the file unreadable to the loader, so it is left out.
static bool IsXmlChar(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

static wxString StorableText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        if (IsXmlChar(*it))
            out += *it;
    }
    return out;
}

// New nodes become their parent's first child, so siblings end up in the
// reverse of their creation order.
static void AddTextElement(wxXmlNode* parent, const wxString& name, const wxString& text)
{
    wxXmlNode* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, name);
    new wxXmlNode(element, wxXML_TEXT_NODE, "text", StorableText(text));
}

static wxString Switch(bool on)
{
    return on ? "True" : "False";
}

std::string PreferencesDocument(const Prefs& prefs)
{
    wxXmlNode* root = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "preferences");
    const wxInt64 language = IsLanguage(prefs.language) ? prefs.language : 0;
    AddTextElement(root, "language", prefsLangTable[language]);
    AddTextElement(root, "resolution", prefs.resolution);
    AddTextElement(root, "args", prefs.arguments);
    AddTextElement(root, "fullscreen", Switch(prefs.fullscreen));
    AddTextElement(root, "vsync", Switch(prefs.vsync));
    AddTextElement(root, "postprocess", Switch(prefs.postProcess));
    AddTextElement(root, "usegamepad", Switch(prefs.useGamepad));
    wxXmlNode* map = new wxXmlNode(root, wxXML_ELEMENT_NODE, "gamepadmap");
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (!prefs.gamepadBindings[slot].empty())
            AddTextElement(map, GamepadMap::buttonNames[slot], prefs.gamepadBindings[slot]);
    }

    wxXmlDocument doc;
    doc.SetRoot(root);
    doc.SetFileEncoding("utf-8");
    wxMemoryOutputStream stream;
    doc.Save(stream, 2);
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

size_t ArgumentsRoom(const Prefs& prefs)
{
    // Launch stores a mode text from the list, at most "65535x65535".
    Prefs rest = prefs;
    rest.arguments.clear();
    rest.resolution = wxString('0', std::max<size_t>(prefs.resolution.length(), 11));
    const size_t used = PreferencesDocument(rest).size();
    return used < MAX_SETTINGS_FILE_SIZE ? (MAX_SETTINGS_FILE_SIZE - used) / MAX_ESCAPED_CHARACTER_SIZE : 0;
}

// Moves the unreadable file aside, replacing an older copy. One that has
// gone meanwhile leaves nothing to keep.
static int KeepUnreadable()
{
    if (std::rename(PreferencesPath().fn_str(), UnreadableCopyPath().fn_str()) != 0 && errno != ENOENT)
        return errno;
    gKeepUnreadable = false;
    return 0;
}

bool WritePreferences(wxString* reason, int* error)
{
    // A file the next start would refuse is not written: the old one stays.
    const std::string document = PreferencesDocument(*globals);
    wxString why;
    int number = 0;
    bool saved = false;
    const wxString path = PreferencesPath();
    if (document.size() > MAX_SETTINGS_FILE_SIZE)
        number = EFBIG;
    else if (path.empty())
        number = ENOENT;
    else if (gKeepUnreadable)
        number = KeepUnreadable();
    if (number == 0)
        saved = SaveFileAtomically(path, document, why, &number);
    if (!saved && why.empty())
        why = wxString(std::strerror(number));
    if (reason)
        *reason = saved ? wxString() : why;
    if (error)
        *error = saved ? 0 : number;
    return saved;
}
