#include "TestSupport.h"
#include "controls/SpinArrowButton.h"
#include "controls/SpinEdit.h"
#include "platform/QtText.h"
#include "rules/AccessibleTexts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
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

    // The event loop's timers drive the repeat (its schedule is the shared rule's, tested with it): held
    // long enough, the button steps again; moved away, it pauses, and a release away steps not.
    void heldButtonRepeatsOnTheEventLoop()
    {
        field->setText(QStringLiteral("0"));
        QWidget *up = arrow("upButton");
        const QPoint outside(up->width() / 2, -up->height());
        QTest::mousePress(up, Qt::LeftButton);
        // A late timeout catches up with every step that fell due, so the count may pass 2 in one go.
        QTRY_VERIFY_WITH_TIMEOUT(field->Value() >= 2, OutcomeDeadline);
        QTest::mouseMove(up, outside);
        const QString away = field->text();
        QTest::mouseRelease(up, Qt::LeftButton, {}, outside);
        QCOMPARE(field->text(), away);
    }

    // Qt has no mouse capture to lose; a button that is disabled or hidden, or whose window is
    // deactivated, can no longer be released by the user, and its hold ends without a step.
    void holdEndsWhenTheButtonCanNoLongerBeReleased_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("field disabled") << "disabled";
        QTest::newRow("window hidden") << "hidden";
        QTest::newRow("window deactivated") << "deactivated";
    }

    void holdEndsWhenTheButtonCanNoLongerBeReleased()
    {
        QFETCH(QString, how);
        field->setText(QStringLiteral("0"));
        QWidget *up = arrow("upButton");
        QWidget another;
        QTest::mousePress(up, Qt::LeftButton);
        if (how == u"disabled") {
            field->setEnabled(false);
            field->setEnabled(true);
        } else if (how == u"hidden") {
            window->hide();
            window->show();
        } else {
            another.show();
            another.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&another));
        }
        const int before = field->Value();
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(field->Value(), before);
        // Not stuck: the next click steps once.
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(field->Value(), before + 1);
    }

    void pressingAnArrowButtonFocusesTheField()
    {
        other->setFocus();
        QTest::mousePress(arrow("downButton"), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::mouseRelease(arrow("downButton"), Qt::LeftButton);
    }

    void screenReaderPressesAnArrow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("step");
        QTest::newRow("up") << "upButton" << toQString(texts::accessibleStepUpName) << 1;
        QTest::newRow("down") << "downButton" << toQString(texts::accessibleStepDownName) << -1;
    }

    // To a screen reader each arrow is a push button named by its step; its press action does what a click
    // does: the field takes the focus and the value steps once.
    void screenReaderPressesAnArrow()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(int, step);
        field->setText(QStringLiteral("60"));
        other->setFocus();
        QAccessibleInterface *arrowButton = QAccessible::queryAccessibleInterface(arrow(button));
        QVERIFY(arrowButton && arrowButton->actionInterface());
        QCOMPARE(arrowButton->role(), QAccessible::Button);
        QCOMPARE(arrowButton->text(QAccessible::Name), name);
        arrowButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(field->Value(), 60 + step);
        QVERIFY(field->hasFocus());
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

    std::shared_ptr<int> beeps;
    std::unique_ptr<QWidget> window;
    TSpinEdit *field = nullptr;
    QPushButton *other = nullptr;
};

ORVANDEL_TEST_MAIN(TestSpinEdit)
#include "test_SpinEdit.moc"
