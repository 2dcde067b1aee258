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
    connect(repeatTimer.get(), &DueTimer::timeout, this, &SpinArrowButton::repeat);
}

SpinArrowButton::~SpinArrowButton() = default;

void SpinArrowButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const bool sunken = held && pointerOver;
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
    held = true;
    pointerOver = true;
    schedule.start(repeatTimer->now());
    repeatTimer->fireAt(schedule.nextDue());
    update();
    emit pressed();
}

void SpinArrowButton::mouseMoveEvent(QMouseEvent *event)
{
    if (held)
        followPointer(event->position());
}

void SpinArrowButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !held)
        return;
    followPointer(event->position());
    // A step that fell due before the release counts, even if its timeout has not come yet.
    repeatDueSteps();
    held = false;
    repeatTimer->stop();
    update();
    if (pointerOver)
        emit step();
}

void SpinArrowButton::repeat()
{
    repeatDueSteps();
    repeatTimer->fireAt(schedule.nextDue());
}

// Every step that is due by now, counted from the press: a late timeout catches up, an early one makes
// none. The repeat goes on at its pace while the pointer is away, so that coming back does not restart
// the first delay; only the steps pause.
void SpinArrowButton::repeatDueSteps()
{
    for (int due = schedule.takeDue(repeatTimer->now()); due > 0; --due) {
        if (pointerOver)
            emit step();
    }
}

void SpinArrowButton::followPointer(const QPointF &position)
{
    const bool over = rect().contains(position.toPoint());
    if (over == pointerOver)
        return;
    pointerOver = over;
    update();
}
