#include "rules/ErrorText.h"

#include "rules/tests/Doctest.h"

TEST_CASE("addsFullStop")
{
    struct Case {
        const char *name;
        std::u16string message;
        std::u16string shown;
    };
    const Case cases[] = {
        {"empty", u"", u""},
        {"japanese", u"ファイル cls.bmp は開けません", u"ファイル cls.bmp は開けません."},
        {"ideographic full stop", u"時間です。", u"時間です。."},
        {"half-width katakana", u"ﾀｲﾏｰ", u"ﾀｲﾏｰ."},
        {"letter", u"Out of memory", u"Out of memory."},
        {"digit", u"Error 5", u"Error 5."},
        {"slash is above the stop", u"a/", u"a/."},
        {"full stop", u"Done.", u"Done."},
        {"space", u"Done ", u"Done "},
        {"hyphen", u"a-", u"a-"},
        {"exclamation mark", u"Stop!", u"Stop!"},
        {"closing parenthesis", u"(x)", u"(x)"},
        {"comma", u"a,", u"a,"},
        {"line break", u"a\n", u"a\n"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK_EQ(errorBoxText(c.message), c.shown);
    }
}

TEST_CASE("fileNotOpened")
{
    CHECK_EQ(fileNotOpenedMessage(u"cls.bmp"), std::u16string(u"ファイル cls.bmp は開けません"));
}
