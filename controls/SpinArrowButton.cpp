#include "controls/SpinArrowButton.h"

#include "controls/PressableAccessible.h"
#include "platform/DueTimer.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

namespace {
// A push button to screen readers, whose press action makes one step.
QAccessibleInterface *accessibleArrowButton(const QString &className, QObject *object)
{
    if (className != QLatin1String(SpinArrowButton::staticMetaObject.className()))
        return nullptr;
    auto *button = static_cast<SpinArrowButton *>(object);
    return new PressableAccessible(button, QAccessible::Button, [button] { button->pressOnce(); });
}
} // namespace

SpinArrowButton::SpinArrowButton(Direction direction, QWidget *parent)
    : QWidget(parent), direction(direction), repeatTimer(makeDueTimer())
{
    setFocusPolicy(Qt::NoFocus);
    // The field's text cursor would otherwise show over the buttons.
    setCursor(Qt::ArrowCursor);
    connect(repeatTimer.get(), &DueTimer::timeout, this, [this] { hold.timeout(); });
    QAccessible::installFactory(accessibleArrowButton);
}

SpinArrowButton::~SpinArrowButton() = default;

void SpinArrowButton::pressOnce()
{
    emit pressed();
    emit step();
}

void SpinArrowButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const bool sunken = hold.looksPushed();
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
    if (sunken)
        option.rect.translate(1, 1);
    painter.drawPrimitive(direction == Direction::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                          option);
}

void SpinArrowButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    hold.press();
    emit pressed();
}

void SpinArrowButton::mouseMoveEvent(QMouseEvent *event) { hold.pointerMoved(isOver(event->position())); }

void SpinArrowButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        hold.release(isOver(event->position()));
}

void SpinArrowButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    hold.captureLost();
}

void SpinArrowButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hold.captureLost();
}

// Qt hands a window's deactivation on to its visible children.
bool SpinArrowButton::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        hold.captureLost();
    return QWidget::event(event);
}

int64_t SpinArrowButton::now() const { return repeatTimer->now(); }

void SpinArrowButton::timeoutAt(int64_t due) { repeatTimer->fireAt(due); }

void SpinArrowButton::stopTimeout() { repeatTimer->stop(); }
