/*
 * Checks how locale names become the launcher's language indices, with one table of cases for each
 * function. The first test hands single locale names to LanguageOfLocale; the second hands
 * LanguageOfEnvironment the values of four environment variables as plain arguments, so the
 * process environment is never touched. In both, -1 means that no supported language fits. The
 * checks are EXPECTs, so a failing case does not stop the ones after it.
 */
#include "settings/systemlanguage.h"

#include "settings/texts.h"

#include <gtest/gtest.h>

TEST(SystemLanguage, LocaleNames)
{
    struct Case
    {
        const char* locale;
        int language;
    };
    // An encoding after the dot or a modifier after the @ makes no difference: "de_DE@euro" and
    // "de" both give German. The territory decides only for Chinese here, where TW and HK give
    // Traditional.
    const Case cases[] = {
        {"fr_FR.UTF-8", LANGUAGE_FRENCH},
        {"fr_CA", LANGUAGE_FRENCH},
        {"de_DE@euro", LANGUAGE_GERMAN},
        {"de", LANGUAGE_GERMAN},
        {"en_GB.UTF-8", LANGUAGE_ENGLISH},
        {"it_IT.UTF-8", LANGUAGE_ITALIAN},
        {"ja_JP.eucJP", LANGUAGE_JAPANESE},
        {"ko_KR.UTF-8", LANGUAGE_KOREAN},
        {"es_MX.UTF-8", LANGUAGE_SPANISH},
        {"pt_BR.UTF-8", LANGUAGE_PORTUGUESE},
        {"pt_PT", LANGUAGE_PORTUGUESE},
        {"zh_TW.UTF-8", LANGUAGE_TCHINESE},
        {"zh_HK.Big5-HKSCS", LANGUAGE_TCHINESE},
        // Simplified Chinese is not the Traditional of the tables.
        {"zh_CN.UTF-8", -1},
        {"zh", -1},
        {"nl_NL.UTF-8", -1},
        // "e", "en" and "eng" are not the same language.
        {"eng", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

// gettext's order: LC_ALL, LC_MESSAGES, LANG name the locale, and LANGUAGE's
// list comes first unless that locale is C.
TEST(SystemLanguage, Environment)
{
    struct Case
    {
        const char* what;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        int expected;
    };
    // A null pointer stands for an unset variable. "nl:zh_CN:it" is tried from left to right: nl
    // and zh_CN have no language here, so Italian wins.
    const Case cases[] = {
        {"LANG alone", nullptr, nullptr, "fr_FR.UTF-8", nullptr, LANGUAGE_FRENCH},
        {"LC_MESSAGES over LANG", nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, LANGUAGE_GERMAN},
        {"LC_ALL over both", "ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, LANGUAGE_JAPANESE},
        {"empty counts as unset", "", "", "ko_KR.UTF-8", "", LANGUAGE_KOREAN},
        {"the C locale", nullptr, nullptr, "C.UTF-8", nullptr, -1},
        {"the C locale ignores LANGUAGE", "C", nullptr, "fr_FR.UTF-8", "de", -1},
        {"POSIX", nullptr, nullptr, "POSIX", "de", -1},
        {"nothing set", nullptr, nullptr, nullptr, nullptr, -1},
        {"LANGUAGE first", nullptr, nullptr, "en_US.UTF-8", "pt_BR:en", LANGUAGE_PORTUGUESE},
        {"LANGUAGE's first of the nine", nullptr, nullptr, "nl_NL.UTF-8", "nl:zh_CN:it", LANGUAGE_ITALIAN},
        {"LANGUAGE without one of the nine", nullptr, nullptr, "es_ES.UTF-8", "nl:sv", LANGUAGE_SPANISH},
        {"none of the nine", nullptr, nullptr, "sv_SE.UTF-8", nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfEnvironment(c.lcAll, c.lcMessages, c.lang, c.language), c.expected) << c.what;
}
