#pragma once

#include <QAccessibleWidget>
#include <functional>

// What a screen reader sees of one of the program's own controls that acts when clicked: the role it plays
// and a press action that does what the click does. The name is the control's accessible name, or a label's
// caption.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget *control, QAccessible::Role role, std::function<void()> press);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    std::function<void()> press;
};
