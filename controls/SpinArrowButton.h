#pragma once

#include "rules/SpinHold.h"

#include <QWidget>
#include <memory>

class DueTimer;

// One of the two small buttons inside the right end of the spin edit; the hold and its repeat follow the
// shared rule (rules/SpinHold.h). Qt has no mouse capture to lose: the hold ends without a step when the
// button is hidden or disabled or its window is deactivated, the ways another window takes the mouse.
class SpinArrowButton : public QWidget, private spin::HeldButton {
    Q_OBJECT
public:
    enum class Direction { Up, Down };

    SpinArrowButton(Direction direction, QWidget *parent);
    ~SpinArrowButton() override;

    // What a click does, at once: the field takes the focus, and the value steps once.
    void pressOnce();

signals:
    void pressed();
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int64_t now() const override;
    void timeoutAt(int64_t due) override;
    void stopTimeout() override;
    void redraw() override { update(); }
    void stepOnce() override { emit step(); }
    void holdEnded() override {}
    bool isOver(const QPointF &position) const { return rect().contains(position.toPoint()); }

    Direction direction;
    std::unique_ptr<DueTimer> repeatTimer;
    spin::Hold hold{*this};
};
