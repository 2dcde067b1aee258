#include "rules/SoundList.h"

#include <QTest>

namespace {
using Names = std::vector<std::u16string>;
using sounds::WavSound;

QString q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
} // namespace

class TestSoundList : public QObject {
    Q_OBJECT
private slots:
    void fixedEntries()
    {
        QCOMPARE(sounds::FixedSounds.size(), size_t(14));
        QCOMPARE(q(sounds::FixedSounds[0].text), QStringLiteral("Windowsの起動"));
        QCOMPARE(q(sounds::FixedSounds[6].alias), QStringLiteral(".Default"));
        QCOMPARE(q(sounds::FixedSounds[7].text), QStringLiteral("元に戻す(拡大)"));
        QCOMPARE(q(sounds::FixedSounds[13].alias), QStringLiteral("MailBeep"));
        QCOMPARE(q(sounds::StartSound), q(sounds::FixedSounds[0].alias));
    }

    void merge()
    {
        const auto merged =
            sounds::mergeWavSounds(Names{u"a.WAV", u"B.wav"}, u"/home/u/sounds/", Names{u"B.wav", u"z.wav"});
        const std::vector<WavSound> expected = {
            {u"a.WAV", u"a.WAV"},
            // Listed once, in the program folder's place, playing the user's file.
            {u"B.wav", u"/home/u/sounds/B.wav"},
            {u"z.wav", u"/home/u/sounds/z.wav"},
        };
        QVERIFY(merged == expected);
        QCOMPARE(q(sounds::entryText(merged[0])), QStringLiteral("*a.WAV"));
    }

    void mergeWithoutFiles() { QVERIFY(sounds::mergeWavSounds({}, u"/x/", {}).empty()); }

    void selection_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("soundName");
        QTest::newRow("no selection") << -1 << false << "";
        QTest::newRow("first") << 0 << true << "SystemStart";
        QTest::newRow("default sound") << 6 << true << ".Default";
        QTest::newRow("last fixed") << 13 << true << "MailBeep";
        QTest::newRow("first file") << 14 << true << "a.WAV";
        QTest::newRow("user's file") << 15 << true << "/u/z.wav";
        QTest::newRow("past the end") << 16 << false << "";
    }

    void selection()
    {
        QFETCH(int, position);
        QFETCH(bool, stores);
        QFETCH(QString, soundName);
        const std::vector<WavSound> files = {{u"a.WAV", u"a.WAV"}, {u"z.wav", u"/u/z.wav"}};
        const auto stored = sounds::soundNameAt(position, files);
        QCOMPARE(stored.has_value(), stores);
        if (stores)
            QCOMPARE(q(*stored), soundName);
    }
};

QTEST_APPLESS_MAIN(TestSoundList)
#include "test_SoundList.moc"
