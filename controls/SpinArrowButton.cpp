#include "controls/SpinArrowButton.h"

#include "platform/DueTimer.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

SpinArrowButton::SpinArrowButton(Direction direction, QWidget *parent)
    : QWidget(parent), direction(direction), repeatTimer(makeDueTimer())
{
    setFocusPolicy(Qt::NoFocus);
    // The field's text cursor would otherwise show over the buttons.
    setCursor(Qt::ArrowCursor);
    connect(repeatTimer.get(), &DueTimer::timeout, this, [this] { hold.timeout(); });
}

SpinArrowButton::~SpinArrowButton() = default;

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
