// purchase_url.xml on arbitrary bytes: never a crash or hang, and the default
// language is always a valid column of the text tables.
#include "fuzz/fuzzsupport.h"

#include "settings/texts.h"

static std::string gPath;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzUpToTheReadersBound(argc, argv);
    gPath = StartFuzzing() + "/purchase_url.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteBytes(gPath, data, size);
    const wxInt64 language = ReadBundleLanguage(gPath);
    REQUIRE(IsLanguage(language), "language out of range: " + std::to_string(language));
    REQUIRE(!textBible[TEXT_LAUNCHER][language].empty(), "no title in that language");
    return 0;
}
