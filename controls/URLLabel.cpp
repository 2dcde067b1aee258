#include "controls/URLLabel.h"

#include "controls/PressableAccessible.h"
#include "platform/CursorDrawing.h"
#include "platform/CursorTable.h"
#include "platform/ShellOpen.h"

#include <QMouseEvent>
#include <utility>

namespace {
const QString HandCursorResource = QStringLiteral(":/cursors/HANDPOINT");

// A link to screen readers, whose press action clicks it. The click comes from the event loop, as a real one
// does: its handler may open a modal dialog, and the screen reader waits for the action's answer.
QAccessibleInterface *accessibleLink(const QString &className, QObject *object)
{
    if (className != QLatin1String(TURLLabel::staticMetaObject.className()))
        return nullptr;
    auto *label = static_cast<TURLLabel *>(object);
    return new PressableAccessible(label, QAccessible::Link, [label] {
        QMetaObject::invokeMethod(
            label, [label] { emit label->clicked(); }, Qt::QueuedConnection);
    });
}
} // namespace

TURLLabel::TURLLabel(QWidget *parent) : QLabel(parent)
{
    // Every label loads the hand again; a cursor that fails to load leaves the number without one.
    registerCursor(HandCursorNumber, loadCursorDrawing(HandCursorResource));
    setCursorNumber(HandCursorNumber);
    // Installed once however many labels there are.
    QAccessible::installFactory(accessibleLink);
}

void TURLLabel::setCursorNumber(int number)
{
    settings.cursorNumber = number;
    setCursor(cursorFor(number));
}

void TURLLabel::setHotTrack(bool on) { changeSetting(settings.hotTrack, on); }

void TURLLabel::setHotColor(const QColor &color) { changeSetting(settings.hotColor, color); }

void TURLLabel::setPushedColor(const QColor &color) { changeSetting(settings.pushedColor, color); }

// A new setting shows at the next hover, press or release; the colour in force stays.
template <typename T> void TURLLabel::changeSetting(T &setting, const T &value)
{
    if (setting == value)
        return;
    setting = value;
    update();
}

void TURLLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // The cursor under this number may have been replaced since it was set.
    setCursor(cursorFor(settings.cursorNumber));
    tracking.pointerEntered();
}

void TURLLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    tracking.pointerLeft();
}

void TURLLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        leftPressed = true;
    tracking.pressed();
    if (settings.executable)
        shellOpen(text());
}

// Qt holds Enter and Leave back while a button is down, so during a press the moves tell where the
// pointer is. Qt sends the held-back Enter or Leave after the release, when the moves have dealt with it
// already.
void TURLLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton)
        return;
    if (rect().contains(event->position().toPoint()))
        tracking.pointerEntered();
    else
        tracking.pointerLeft();
}

void TURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && std::exchange(leftPressed, false) &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
    tracking.released();
}

bool TURLLabel::pointerIsOver() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

void TURLLabel::showFontColour(linklabel::Shade shade)
{
    switch (shade) {
    case linklabel::Shade::Hot:
        showFontColor(settings.hotColor);
        break;
    case linklabel::Shade::Pushed:
        showFontColor(settings.pushedColor);
        break;
    case linklabel::Shade::Saved:
        showFontColor(savedColor);
        break;
    }
}

QColor TURLLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void TURLLabel::showFontColor(const QColor &color)
{
    QPalette changed = palette();
    changed.setColor(QPalette::WindowText, color);
    setPalette(changed);
}
