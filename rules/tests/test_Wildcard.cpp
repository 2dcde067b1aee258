/*
 * Checks file names against wildcard patterns, where * stands for any run of characters, even an
 * empty one, and ? for exactly one. The pattern has to cover the whole name, and letters are
 * compared through a folding function that the caller passes in. A mask holds several such
 * patterns, parted by semicolons.
 */
#include "rules/Wildcard.h"

#include "rules/tests/Doctest.h"

#include <string>

namespace {
// Case folded for the letters these cases use, ASCII and full-width Latin; each program passes its own
// system's rule.
char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + (u'a' - u'A'));
    if (c >= u'Ａ' && c <= u'Ｚ')
        return char16_t(c + (u'ａ' - u'Ａ'));
    return c;
}

struct Case {
    std::u16string name;
    std::u16string pattern;
    bool matches;
};
} // namespace

TEST_CASE("matches")
{
    // In "abcabd" the star must give up the first "ab", which leaves "abd" unmatched, and stretch
    // over "abc" instead. The last case guards running time as well as the result: the name has no
    // "c", and trying every way to share its letters among the stars would take practically
    // forever.
    const Case cases[] = {
        {u"alarm.wav", u"*.wav", true},
        {u"ALARM.WAV", u"*.wav", true},
        {u"Ａ.ＷＡＶ", u"*.ｗａｖ", true},
        {u".wav", u"*.wav", true},
        {u"alarm.wave", u"*.wav", false},
        {u"alarm.wav.txt", u"*.wav", false},
        {u"wav", u"*.wav", false},
        {u"a.wav.wav", u"*.wav", true},
        {u"a1.wav", u"a?.wav", true},
        {u"a.wav", u"a?.wav", false},
        {u"時報.wav", u"??.wav", true},
        {u"abc", u"*", true},
        {u"", u"*", true},
        {u"", u"?", false},
        {u"x", u"", false},
        {u"a*b.wav", u"a*b.wav", true},
        {u"axxbxxb.wav", u"a*b*.wav", true},
        {u"abcabd", u"*ab?", true},
        {u"[a].wav", u"[a].wav", true},
        {u"a.wav", u"[a].wav", false},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.pattern);
        CHECK_EQ(matchesWildcard(c.name, c.pattern, foldCase), c.matches);
    }
}

// A mask of several patterns matches where any of them does; empty patterns match nothing.
TEST_CASE("masks")
{
    const Case cases[] = {
        {u"a.WAV", u"*.wav", true}, {u"a.mid", u"*.wav;*.mid", true}, {u"a.mp3", u"*.wav;*.mid", false},
        {u"a.wav", u"", false},     {u"a.wav", u";;", false},         {u"a.wav", u"*.wav;", true},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.pattern);
        CHECK_EQ(matchesMask(c.name, c.pattern, foldCase), c.matches);
    }
}
