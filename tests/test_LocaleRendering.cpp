/*
 * Compares picture files that must already lie in RENDERINGS_DIR, one subfolder per locale, with
 * those of the locale C. The data function pairs each other locale with four file names, and the
 * test loads both pictures of a pair and counts the pixels that differ.
 */
#include "TestSupport.h"

#include <QDir>
#include <QImage>

namespace {
const QString ReferenceLocale = QStringLiteral("C");

QDir renderings() { return QDir(QStringLiteral(RENDERINGS_DIR)); }
} // namespace

// The layout tests render both windows and the message boxes in each locale they run in; every locale must
// show them alike, to the pixel.
class TestLocaleRendering : public QObject {
    Q_OBJECT
private slots:
    void sameInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("window");
        const QStringList windows = {QStringLiteral("countdown.png"), QStringLiteral("settings.png"),
                                     QStringLiteral("notice.png"), QStringLiteral("error.png")};
        const QStringList locales = renderings().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // With the reference folder alone the loops would add no row, and nothing would be
        // compared. The message lists the folders found.
        QVERIFY2(locales.contains(ReferenceLocale) && locales.size() > 1, qPrintable(locales.join(u' ')));
        for (const QString &locale : locales) {
            for (const QString &window : windows) {
                if (locale != ReferenceLocale)
                    QTest::addRow("%s %s", qPrintable(locale), qPrintable(window)) << locale << window;
            }
        }
    }

    void sameInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, window);
        const QImage reference(renderings().filePath(ReferenceLocale + u'/' + window));
        const QImage rendered(renderings().filePath(locale + u'/' + window));
        // Two pictures that failed to load would have equal sizes and no differing pixel, and so
        // would pass.
        QVERIFY(!reference.isNull());
        QVERIFY(!rendered.isNull());
        // The loops take their bounds from the reference, so the sizes must agree before any pixel
        // of the other picture is read.
        QCOMPARE(rendered.size(), reference.size());
        int differing = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x)
                differing += rendered.pixel(x, y) != reference.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }
};

ORVANDEL_TEST_MAIN(TestLocaleRendering)
#include "test_LocaleRendering.moc"
