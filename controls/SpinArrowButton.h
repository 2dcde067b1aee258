#pragma once

#include "rules/SpinSteps.h"

#include <QWidget>
#include <memory>

class DueTimer;

// One of the two small buttons inside the right end of the spin edit. A click steps once, at the
// release, if the pointer is still over the button. Held down, the button steps again 400 ms after
// the press and then every 100 ms, each step due at its time counted from the press, but only while
// the pointer is over it.
class SpinArrowButton : public QWidget {
    Q_OBJECT
public:
    enum class Direction { Up, Down };

    SpinArrowButton(Direction direction, QWidget *parent);
    ~SpinArrowButton() override;

signals:
    void pressed();
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void repeat();
    void repeatDueSteps();
    void followPointer(const QPointF &position);

    Direction direction;
    std::unique_ptr<DueTimer> repeatTimer;
    spin::RepeatSchedule schedule;
    bool held = false;
    bool pointerOver = false;
};
