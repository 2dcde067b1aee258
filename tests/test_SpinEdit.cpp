#include "SpinArrowButton.h"
#include "SpinEdit.h"
#include "TestSupport.h"
#include "platform/DueTimer.h"

#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
// Time that passes only when a test says so; the arrow buttons' timers run on it. Their timeouts come
// as late as `lateness` says for the time asked for: a busy event loop delivers them late, a coarse
// timer up to 5 % early.
class ManualClock {
public:
    using Lateness = std::function<qint64(qint64 asked)>;

    class Timer : public DueTimer {
    public:
        explicit Timer(ManualClock &clock) : clock(clock) { clock.timers.append(this); }
        ~Timer() override { clock.timers.removeOne(this); }
        qint64 now() const override { return clock.now; }
        void fireAt(qint64 at) override
        {
            const qint64 asked = std::max<qint64>(0, at - clock.now);
            due = clock.now + asked + clock.lateness(asked);
        }
        void stop() override { due.reset(); }

        ManualClock &clock;
        std::optional<qint64> due;
    };

    Lateness lateness = [](qint64) { return 0; };

    // Fires every timer that falls due up to `milliseconds` from now, in order of time.
    void advance(int milliseconds)
    {
        const qint64 end = now + milliseconds;
        while (Timer *next = nextDue(end)) {
            now = *next->due;
            next->due.reset();
            emit next->timeout();
        }
        now = end;
    }

private:
    Timer *nextDue(qint64 end) const
    {
        Timer *next = nullptr;
        for (Timer *timer : timers)
            if (timer->due && *timer->due <= end && (!next || *timer->due < *next->due))
                next = timer;
        return next;
    }

    qint64 now = 0;
    QList<Timer *> timers;
};

// Types each character as a key of its own, the way a keyboard does; Backspace, Enter and Esc by their keys.
void type(QWidget *widget, const QString &characters)
{
    for (QChar character : characters) {
        Qt::Key key = Qt::Key_unknown;
        if (character == u'\b')
            key = Qt::Key_Backspace;
        else if (character == u'\r')
            key = Qt::Key_Return;
        else if (character == u'\x1b')
            key = Qt::Key_Escape;
        else if (character.unicode() < 128)
            key = Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}
} // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clock = std::make_unique<ManualClock>();
        installDueTimerFactory([this] { return std::make_unique<ManualClock::Timer>(*clock); });
        beeps = recordBeeps();
        window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(window.get());
        field = new TSpinEdit;
        field->setFixedSize(153, 21);
        other = new QPushButton(QStringLiteral("other"));
        layout->addWidget(field);
        layout->addWidget(other);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
    }

    void cleanup()
    {
        window.reset();
        installDueTimerFactory({});
        QLocale::setDefault(QLocale::c());
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits") << "C"
                                << "0123456789"
                                << "0123456789" << 0;
        QTest::newRow("signs anywhere") << "C"
                                        << "+-5-+"
                                        << "+-5-+" << 0;
        QTest::newRow("decimal point") << "C"
                                       << "1.5"
                                       << "1.5" << 0;
        QTest::newRow("comma where the point separates") << "C"
                                                         << "1,5"
                                                         << "15" << 1;
        QTest::newRow("decimal comma") << "de_DE"
                                       << "1,5"
                                       << "1,5" << 0;
        QTest::newRow("point where the comma separates") << "de_DE"
                                                         << "1.5"
                                                         << "15" << 1;
        QTest::newRow("letters") << "C"
                                 << "1a2B"
                                 << "12" << 2;
        QTest::newRow("space") << "C"
                               << "4 2"
                               << "42" << 1;
        QTest::newRow("hexadecimal prefix") << "C"
                                            << "$2A"
                                            << "2" << 2;
        QTest::newRow("full-width digit") << "C"
                                          << "１"
                                          << "" << 1;
        QTest::newRow("half-width katakana") << "C"
                                             << "ﾀ"
                                             << "" << 1;
        QTest::newRow("backspace passes") << "C"
                                          << "12\b"
                                          << "1" << 0;
        QTest::newRow("enter is refused") << "C"
                                          << "1\r2"
                                          << "12" << 1;
        QTest::newRow("esc does nothing") << "C"
                                          << "1\x1b"
                                             "2"
                                          << "12" << 0;
    }

    // Refused characters are not inserted and each one beeps; the shape of the text is not checked.
    void typedCharacters()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QLocale::setDefault(QLocale(locale));
        field->clear();
        type(field, typed);
        QCOMPARE(field->text(), text);
        QCOMPARE(*this->beeps, beeps);
    }

    void keysWithCommandModifiersTypeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << "s" << int(Qt::AltModifier);
        QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << "X" << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Alt+digit") << int(Qt::Key_5) << "5" << int(Qt::AltModifier);
        QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << "-" << int(Qt::AltModifier);
        QTest::newRow("Ctrl+Alt+Q") << int(Qt::Key_Q) << "q" << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Meta+Q") << int(Qt::Key_Q) << "q" << int(Qt::MetaModifier);
    }

    // Keys held with Alt, Ctrl or Meta are commands, never typing: their characters go into the text
    // neither accepted nor refused, so no beep either.
    void keysWithCommandModifiersTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        field->setText(QStringLiteral("1"));
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), QStringLiteral("1"));
        QCOMPARE(*beeps, 0);
    }

    void pasteAndCutBypassTheFilter()
    {
        field->clear();
        QApplication::clipboard()->setText(QStringLiteral(" $2A x"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral(" $2A x"));
        field->setSelection(1, 3);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("  x"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$2A"));
        QCOMPARE(*beeps, 0);
    }

    void steps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("stepped");
        QTest::newRow("up key on empty") << ""
                                         << "up key"
                                         << "1";
        QTest::newRow("down key on zero") << "0"
                                          << "down key"
                                          << "-1";
        QTest::newRow("up key") << "41"
                                << "up key"
                                << "42";
        QTest::newRow("down key on text that does not read") << "1.5"
                                                             << "down key"
                                                             << "-1";
        QTest::newRow("plain decimal written back") << "+007"
                                                    << "up key"
                                                    << "8";
        QTest::newRow("hexadecimal read") << "$2A"
                                          << "up button"
                                          << "43";
        QTest::newRow("down button") << "-9"
                                     << "down button"
                                     << "-10";
        QTest::newRow("wraps at the top") << "2147483647"
                                          << "up button"
                                          << "-2147483648";
        QTest::newRow("wraps at the bottom") << "-2147483648"
                                             << "down key"
                                             << "2147483647";
        QTest::newRow("no upper bound") << "1000000"
                                        << "up key"
                                        << "1000001";
        QTest::newRow("no lower bound") << "-1000000"
                                        << "down button"
                                        << "-1000001";
    }

    void steps()
    {
        QFETCH(QString, text);
        QFETCH(QString, stroke);
        QFETCH(QString, stepped);
        field->setText(text);
        if (stroke.endsWith(u"key"))
            QTest::keyClick(field, stroke.startsWith(u"up") ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(arrow(stroke.startsWith(u"up") ? "upButton" : "downButton"), Qt::LeftButton);
        QCOMPARE(field->text(), stepped);
        QCOMPARE(*beeps, 0);
    }

    // A held arrow key repeats through the keyboard's own repeated presses.
    void heldArrowKeyRepeats()
    {
        field->setText(QStringLiteral("10"));
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(field, &repeated);
        }
        QCOMPARE(field->text(), QStringLiteral("13"));
    }

    void heldButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("heldFor");
        QTest::addColumn<QString>("timeouts");
        QTest::addColumn<int>("change");
        QTest::newRow("click") << "upButton" << 0 << "on time" << 1;
        QTest::newRow("just before the first repeat") << "upButton" << 399 << "on time" << 1;
        QTest::newRow("first repeat") << "upButton" << 400 << "on time" << 2;
        QTest::newRow("just before the second") << "upButton" << 499 << "on time" << 2;
        QTest::newRow("second repeat") << "upButton" << 500 << "on time" << 3;
        QTest::newRow("1050 ms up") << "upButton" << 1050 << "on time" << 8;
        QTest::newRow("1050 ms down") << "downButton" << 1050 << "on time" << -8;
        QTest::newRow("timeouts 5 % early") << "upButton" << 1050 << "early" << 8;
        QTest::newRow("early, just before the first repeat") << "upButton" << 399 << "early" << 1;
        QTest::newRow("timeouts 30 ms late") << "upButton" << 1050 << "late" << 8;
        QTest::newRow("timeouts 99 ms late") << "upButton" << 1050 << "very late" << 8;
        QTest::newRow("late, released at the due time") << "upButton" << 1000 << "late" << 8;
    }

    // Repeats at 400 ms after the press and every 100 ms after that, and one step at the release: the
    // count depends only on how long the button is held, not on how punctually the timeouts come.
    void heldButton()
    {
        QFETCH(QString, button);
        QFETCH(int, heldFor);
        QFETCH(QString, timeouts);
        QFETCH(int, change);
        const QMap<QString, ManualClock::Lateness> lateness = {
            {"on time", [](qint64) { return 0; }},
            {"early", [](qint64 asked) { return -asked / 20; }},
            {"late", [](qint64) { return 30; }},
            {"very late", [](qint64) { return 99; }},
        };
        clock->lateness = lateness[timeouts];
        field->setText(QStringLiteral("100"));
        QWidget *arrowButton = arrow(button);
        QTest::mousePress(arrowButton, Qt::LeftButton);
        clock->advance(heldFor);
        QTest::mouseRelease(arrowButton, Qt::LeftButton);
        QCOMPARE(field->text(), QString::number(100 + change));
    }

    // Outside the button the steps pause while the repeat keeps its pace; a release outside steps not.
    void repeatPausesWhileThePointerIsOutside()
    {
        field->setText(QStringLiteral("0"));
        QWidget *up = arrow("upButton");
        const QPoint outside(up->width() / 2, -up->height());
        QTest::mousePress(up, Qt::LeftButton);
        clock->advance(450);
        QCOMPARE(field->text(), QStringLiteral("1"));
        QTest::mouseMove(up, outside);
        clock->advance(300);
        QCOMPARE(field->text(), QStringLiteral("1"));
        QTest::mouseMove(up, up->rect().center());
        clock->advance(100);
        QCOMPARE(field->text(), QStringLiteral("2"));
        QTest::mouseMove(up, outside);
        QTest::mouseRelease(up, Qt::LeftButton, {}, outside);
        clock->advance(1000);
        QCOMPARE(field->text(), QStringLiteral("2"));
    }

    void pressingAnArrowButtonFocusesTheField()
    {
        other->setFocus();
        QTest::mousePress(arrow("downButton"), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::mouseRelease(arrow("downButton"), Qt::LeftButton);
    }

    // Entering from the keyboard selects the whole text, so that typing replaces it; a click into the
    // text places the cursor instead.
    void focusSelectsTheWholeText()
    {
        field->setText(QStringLiteral("60"));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QStringLiteral("60"));
        type(field, QStringLiteral("5"));
        QCOMPARE(field->text(), QStringLiteral("5"));

        other->setFocus();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, field->height() / 2));
        QVERIFY(field->hasFocus());
        QVERIFY(!field->hasSelectedText());
    }

private:
    QWidget *arrow(const QString &name) const
    {
        auto *button = field->findChild<SpinArrowButton *>(name);
        Q_ASSERT(button);
        return button;
    }

    std::unique_ptr<ManualClock> clock;
    std::shared_ptr<int> beeps;
    std::unique_ptr<QWidget> window;
    TSpinEdit *field = nullptr;
    QPushButton *other = nullptr;
};

ORVANDEL_TEST_MAIN(TestSpinEdit)
#include "test_SpinEdit.moc"
