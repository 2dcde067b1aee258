#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/ErrorBox.h"

#include <QPushButton>

class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void addsFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("japanese") << "ファイル cls.bmp は開けません" << "ファイル cls.bmp は開けません.";
        QTest::newRow("ideographic full stop") << "時間です。" << "時間です。.";
        QTest::newRow("half-width katakana") << "ﾀｲﾏｰ" << "ﾀｲﾏｰ.";
        QTest::newRow("letter") << "Out of memory" << "Out of memory.";
        QTest::newRow("digit") << "Error 5" << "Error 5.";
        QTest::newRow("slash is above the stop") << "a/" << "a/.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("space") << "Done " << "Done ";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("closing parenthesis") << "(x)" << "(x)";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("line break") << "a\n" << "a\n";
    }

    void addsFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    // An error that leaves a click handler comes up in the error box, and the program goes on.
    void errorLeavingHandlerShowsBox()
    {
        QPushButton button(QStringLiteral("go"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            throw AppError(QStringLiteral("タイマーを取得できません"));
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        for (int round = 1; round <= 2; ++round) {
            const auto boxes = boxesDuring([&] { QTest::mouseClick(&button, Qt::LeftButton); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].title, QStringLiteral("Orvandel タイマー報告"));
            QCOMPARE(boxes[0].text, QStringLiteral("タイマーを取得できません."));
            QCOMPARE(boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(clicks, round);
        }
    }
};

ORVANDEL_TEST_MAIN(TestErrorBox)
#include "test_ErrorBox.moc"
