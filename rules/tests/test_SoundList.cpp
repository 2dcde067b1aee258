/*
 * Checks the list of sounds on offer: fourteen fixed entries first, then the files merged from two
 * folders. A position counts through both parts in one run, and the tests pin down where one part
 * ends and the other begins. The merge and the selection are tested on separate file lists, so
 * neither test depends on the other's result.
 */
#include "rules/SoundList.h"

#include "rules/tests/Doctest.h"

namespace {
using Names = std::vector<std::u16string>;
using sounds::WavSound;
} // namespace

namespace doctest {
template <> struct StringMaker<WavSound> {
    static String convert(const WavSound &sound)
    {
        return "{" + toString(sound.name) + ", " + toString(sound.soundName) + "}";
    }
};
} // namespace doctest

TEST_CASE("fixedEntries")
{
    // Positions 6 and 13 come up again in the selection cases, so a change to the fixed entries
    // has to be followed there too.
    CHECK_EQ(sounds::FixedSounds.size(), size_t(14));
    CHECK_EQ(sounds::FixedSounds[0].text, std::u16string_view(u"Windowsの起動"));
    CHECK_EQ(sounds::FixedSounds[6].alias, std::u16string_view(u".Default"));
    CHECK_EQ(sounds::FixedSounds[7].text, std::u16string_view(u"元に戻す(拡大)"));
    CHECK_EQ(sounds::FixedSounds[13].alias, std::u16string_view(u"MailBeep"));
    CHECK_EQ(sounds::StartSound, sounds::FixedSounds[0].alias);
}

TEST_CASE("merge")
{
    const auto merged =
        sounds::mergeWavSounds(Names{u"a.WAV", u"B.wav"}, u"/home/u/sounds/", Names{u"B.wav", u"z.wav"});
    const std::vector<WavSound> expected = {
        {u"a.WAV", u"a.WAV"},
        // Listed once, in the program folder's place, playing the user's file.
        {u"B.wav", u"/home/u/sounds/B.wav"},
        {u"z.wav", u"/home/u/sounds/z.wav"},
    };
    CHECK_EQ(merged, expected);
    // Ends the test case when the list is empty, so that merged[0] below is not read out of range.
    REQUIRE_FALSE(merged.empty());
    CHECK_EQ(sounds::entryText(merged[0]), std::u16string(u"*a.WAV"));
}

TEST_CASE("mergeWithoutFiles") { CHECK(sounds::mergeWavSounds({}, u"/x/", {}).empty()); }

TEST_CASE("selection")
{
    struct Case {
        const char *name;
        int position;
        bool stores;
        std::u16string soundName;
    };
    // With two files the last valid position is 15: 14 - 14 = 0 picks the first file, 15 - 14 = 1
    // the second, and 16 finds none.
    const Case cases[] = {
        {"no selection", -1, false, u""},        {"first", 0, true, u"SystemStart"},
        {"default sound", 6, true, u".Default"}, {"last fixed", 13, true, u"MailBeep"},
        {"first file", 14, true, u"a.WAV"},      {"user's file", 15, true, u"/u/z.wav"},
        {"past the end", 16, false, u""},
    };
    const std::vector<WavSound> files = {{u"a.WAV", u"a.WAV"}, {u"z.wav", u"/u/z.wav"}};
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const auto stored = sounds::soundNameAt(c.position, files);
        CHECK_EQ(stored.has_value(), c.stores);
        if (c.stores && stored)
            CHECK_EQ(std::u16string(*stored), c.soundName);
    }
}
