#include "controls/PressableAccessible.h"

#include <QLabel>

PressableAccessible::PressableAccessible(QWidget *control, QAccessible::Role role, std::function<void()> press)
    : QAccessibleWidget(control, role), press(std::move(press))
{
}

QString PressableAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget()))
            return label->text();
    }
    return QAccessibleWidget::text(kind);
}

QStringList PressableAccessible::actionNames() const { return {pressAction()}; }

void PressableAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && widget()->isEnabled())
        press();
}
