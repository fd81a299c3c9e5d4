#include "settings/prefsreader.h"

#include "settings/texts.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <expat.h>

#include <cstring>
#include <memory>

// Expat rather than the toolkit's XML document: the document joins the
// pieces a text arrives in (each line, each character reference) one by
// one, in time quadratic in the text. Here each element of interest keeps
// its current run of text in one growing buffer. The handlers are those the
// toolkit's loader sets, so that the same bytes read the same: with a
// default handler, references to entities the document declares are not
// expanded but dropped.
namespace
{

// What a setting's content is, kept while its element is open.
struct Setting
{
    std::string name;
    std::string run;
    std::string content;
    bool found = false;
};

struct Reader
{
    Prefs prefs;
    int depth = 0;
    bool rootOk = false;
    bool inMap = false;
    // The element whose direct text is being read: a child of the root or
    // of "gamepadmap"; depth of that element, 0 when none.
    Setting setting;
    int settingDepth = 0;
};

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A run of text ends at anything that is not text: the toolkit starts a
// new text node after it.
void EndRun(Reader& reader)
{
    Setting& setting = reader.setting;
    if (!setting.found && !IsBlank(setting.run))
    {
        setting.content.swap(setting.run);
        setting.found = true;
    }
    setting.run.clear();
}

bool IsSimpleSetting(const char* name)
{
    static const char* const names[] = {"language", "resolution",  "args",      "fullscreen",
                                        "vsync",    "postprocess", "usegamepad"};
    for (const char* known : names)
    {
        if (std::strcmp(name, known) == 0)
            return true;
    }
    return false;
}

bool IsButtonName(const char* name)
{
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (GamepadMap::buttonNames[slot] == name)
            return true;
    }
    return false;
}

wxInt64 LanguageOfCode(const wxString& code)
{
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        if (code == prefsLangTable[i])
            return i;
    }
    return 0;
}

void Apply(const std::string& name, const std::string& bytes, bool inMap, Prefs& prefs)
{
    const wxString content = wxString::FromUTF8(bytes.data(), bytes.size());
    if (inMap)
    {
        for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        {
            if (GamepadMap::buttonNames[slot] == name.c_str())
            {
                prefs.gamepadBindings[slot] = content;
                return;
            }
        }
    }
    else if (name == "language")
        prefs.language = LanguageOfCode(content);
    else if (name == "resolution")
        prefs.resolution = content;
    else if (name == "args")
        prefs.arguments = content;
    else if (name == "fullscreen")
        prefs.fullscreen = content == "True";
    else if (name == "vsync")
        prefs.vsync = content == "True";
    else if (name == "postprocess")
        prefs.postProcess = content == "True";
    else if (name == "usegamepad")
        prefs.useGamepad = content == "True";
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**)
{
    Reader& reader = *static_cast<Reader*>(data);
    if (reader.settingDepth != 0 && reader.depth == reader.settingDepth)
        EndRun(reader);
    ++reader.depth;
    if (reader.depth == 1)
        reader.rootOk = std::strcmp(name, "preferences") == 0;
    else if (reader.depth == 2 && std::strcmp(name, "gamepadmap") == 0)
        reader.inMap = true;
    else if ((reader.depth == 2 && IsSimpleSetting(name)) ||
             (reader.depth == 3 && reader.inMap && IsButtonName(name)))
    {
        reader.setting = Setting();
        reader.setting.name = name;
        reader.settingDepth = reader.depth;
    }
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    Reader& reader = *static_cast<Reader*>(data);
    if (reader.settingDepth != 0 && reader.depth == reader.settingDepth)
    {
        EndRun(reader);
        Apply(reader.setting.name, reader.setting.content, reader.depth == 3, reader.prefs);
        reader.settingDepth = 0;
    }
    if (reader.depth == 2)
        reader.inMap = false;
    --reader.depth;
}

void XMLCALL OnText(void* data, const XML_Char* text, int length)
{
    Reader& reader = *static_cast<Reader*>(data);
    if (reader.settingDepth != 0 && reader.depth == reader.settingDepth && !reader.setting.found)
        reader.setting.run.append(text, static_cast<size_t>(length));
}

// A comment, a processing instruction or either end of a CDATA section.
void XMLCALL OnOther(void* data)
{
    Reader& reader = *static_cast<Reader*>(data);
    if (reader.settingDepth != 0 && reader.depth == reader.settingDepth)
        EndRun(reader);
}

void XMLCALL OnComment(void* data, const XML_Char*)
{
    OnOther(data);
}

void XMLCALL OnInstruction(void* data, const XML_Char*, const XML_Char*)
{
    OnOther(data);
}

void XMLCALL OnDefault(void*, const XML_Char*, int)
{
}

// An encoding expat does not know itself, as the toolkit's converter reads
// it, byte by byte.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8(name));
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte)
    {
        const char in[2] = {static_cast<char>(byte), 0};
        wchar_t out[4] = {0};
        info->map[byte] = conv.MB2WC(out, in, 4) == wxCONV_FAILED ? -1 : static_cast<int>(out[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return 1;
}

} // namespace

bool ParsePreferences(const std::string& bytes, Prefs& prefs)
{
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        XML_ParserFree);
    if (!parser)
        return false;
    Reader reader;
    reader.prefs = prefs;
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetCdataSectionHandler(parser.get(), OnOther, OnOther);
    XML_SetCommentHandler(parser.get(), OnComment);
    XML_SetProcessingInstructionHandler(parser.get(), OnInstruction);
    XML_SetDefaultHandler(parser.get(), OnDefault);
    XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);
    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK)
    {
        wxLogError("XML parsing error: '%s' at line %d",
                   wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(parser.get()))),
                   static_cast<int>(XML_GetCurrentLineNumber(parser.get())));
        return false;
    }
    if (!reader.rootOk)
        return false;
    prefs = reader.prefs;
    return true;
}
