#include "controls/SpinEdit.h"

#include "controls/SpinArrowButton.h"
#include "platform/Beep.h"
#include "platform/QtText.h"
#include "rules/AccessibleTexts.h"
#include "rules/IntegerText.h"
#include "rules/SpinSteps.h"

#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int ArrowButtonWidth = 15;

// With Ctrl, Alt or Meta a key is a command (the clipboard, an access letter), never typing.
bool isCommand(const QKeyEvent &event)
{
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool isRefusedTyping(const QKeyEvent &event)
{
    // A separator of more than one code unit could never be typed as one key anyway.
    const QString separator = QLocale().decimalPoint();
    const char16_t decimalSeparator = separator.size() == 1 ? separator[0].unicode() : u'.';
    return !std::all_of(event.text().cbegin(), event.text().cend(),
                        [&](QChar c) { return spin::acceptsTyped(c.unicode(), decimalSeparator); });
}

// The same key without its characters: the line edit still finds its own commands in it, but, since it
// would insert the letter of an Alt key that names no button, it gets nothing to type.
QKeyEvent withoutText(const QKeyEvent &event)
{
    return QKeyEvent(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                     event.nativeModifiers(), QString(), event.isAutoRepeat(), event.count(), event.device());
}
} // namespace

TSpinEdit::TSpinEdit(QWidget *parent) : QLineEdit(parent), upButton(addArrowButton(+1)), downButton(addArrowButton(-1))
{
    // Composed text would slip past the typing rules; every character comes as a key of its own.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setTextMargins(0, 0, ArrowButtonWidth, 0);
}

int32_t TSpinEdit::Value() const { return parseInteger(toView(text())).value_or(minValue); }

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(+1);
        return;
    case Qt::Key_Down:
        stepBy(-1);
        return;
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A refused character; passed on, it would press the dialog's default button.
        beep();
        return;
    default:
        break;
    }
    if (isCommand(*event)) {
        QKeyEvent command = withoutText(*event);
        QLineEdit::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
    } else if (isRefusedTyping(*event)) {
        beep();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

// The whole text is selected, so that typing replaces it, unless a click into the text placed the cursor.
void TSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeArrowButtons();
}

SpinArrowButton *TSpinEdit::addArrowButton(int delta)
{
    const auto direction = delta > 0 ? SpinArrowButton::Direction::Up : SpinArrowButton::Direction::Down;
    auto *button = new SpinArrowButton(direction, this);
    button->setObjectName(delta > 0 ? QStringLiteral("upButton") : QStringLiteral("downButton"));
    button->setAccessibleName(toQString(delta > 0 ? texts::accessibleStepUpName : texts::accessibleStepDownName));
    connect(button, &SpinArrowButton::pressed, this, [this] {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
    });
    connect(button, &SpinArrowButton::step, this, [this, delta] { stepBy(delta); });
    return button;
}

void TSpinEdit::stepBy(int delta) { setText(toQString(formatInteger(spin::steppedBy(Value(), delta)))); }

// Both buttons share the height inside the field's border; the upper one takes the odd pixel.
void TSpinEdit::placeArrowButtons()
{
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect inside = rect().marginsRemoved(QMargins(border, border, border, border));
    const int upperHeight = (inside.height() + 1) / 2;
    const int left = inside.right() + 1 - ArrowButtonWidth;
    upButton->setGeometry(left, inside.top(), ArrowButtonWidth, upperHeight);
    downButton->setGeometry(left, inside.top() + upperHeight, ArrowButtonWidth, inside.height() - upperHeight);
}
