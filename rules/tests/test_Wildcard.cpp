#include "rules/Wildcard.h"

#include <QTest>

namespace {
// Case folded as the Linux program folds it; the Windows program passes its own rule.
char16_t foldCase(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}
} // namespace

class TestWildcard : public QObject {
    Q_OBJECT
private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        const QList<std::tuple<const char *, const char *, bool>> cases = {
            {"alarm.wav", "*.wav", true},
            {"ALARM.WAV", "*.wav", true},
            {"Ａ.ＷＡＶ", "*.ｗａｖ", true},
            {".wav", "*.wav", true},
            {"alarm.wave", "*.wav", false},
            {"alarm.wav.txt", "*.wav", false},
            {"wav", "*.wav", false},
            {"a.wav.wav", "*.wav", true},
            {"a1.wav", "a?.wav", true},
            {"a.wav", "a?.wav", false},
            {"時報.wav", "??.wav", true},
            {"abc", "*", true},
            {"", "*", true},
            {"", "?", false},
            {"x", "", false},
            {"a*b.wav", "a*b.wav", true},
            {"axxbxxb.wav", "a*b*.wav", true},
            {"abcabd", "*ab?", true},
            {"[a].wav", "[a].wav", true},
            {"a.wav", "[a].wav", false},
            {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
        };
        for (const auto &[name, pattern, matches] : cases)
            QTest::addRow("%s ~ %s", name, pattern) << QString::fromUtf8(name) << QString::fromUtf8(pattern) << matches;
    }

    void matches()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(matchesWildcard(view(name), view(pattern), foldCase), matches);
    }

    // A mask of several patterns matches where any of them does; empty patterns match nothing.
    void masks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("matches");
        QTest::newRow("one pattern") << "a.WAV" << "*.wav" << true;
        QTest::newRow("second pattern") << "a.mid" << "*.wav;*.mid" << true;
        QTest::newRow("neither") << "a.mp3" << "*.wav;*.mid" << false;
        QTest::newRow("empty mask") << "a.wav" << "" << false;
        QTest::newRow("empty patterns") << "a.wav" << ";;" << false;
        QTest::newRow("trailing separator") << "a.wav" << "*.wav;" << true;
    }

    void masks()
    {
        QFETCH(QString, name);
        QFETCH(QString, mask);
        QFETCH(bool, matches);
        QCOMPARE(matchesMask(view(name), view(mask), foldCase), matches);
    }
};

QTEST_APPLESS_MAIN(TestWildcard)
#include "test_Wildcard.moc"
