/*
 * Checks matchesWildcard against a table of names and patterns: matches_data fills the rows, and
 * Qt Test runs matches once for each, so a new case needs only a new row.
 */
#include "TestSupport.h"
#include "platform/Wildcard.h"

class TestWildcard : public QObject {
    Q_OBJECT
private slots:
    void matches_data()
    {
        // The rows below stream their values in this column order, and QFETCH finds them by these
        // names and types.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // Some rows need the star to retry: in "abcabd" the first "ab?" leaves "abd" over, so the
        // star must grow to "abc". The last row makes naive backtracking explode.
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
        QCOMPARE(matchesWildcard(name, pattern), matches);
    }
};

ORVANDEL_TEST_MAIN(TestWildcard)
#include "test_Wildcard.moc"
