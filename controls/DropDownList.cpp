#include "controls/DropDownList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {
// Styles such as Fusion open a combo box as a menu over the field, showing every entry at once, and
// take no notice of maxVisibleItems; this one asks for the plain list.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class FixedRowDelegate : public QStyledItemDelegate {
public:
    explicit FixedRowDelegate(const DropDownList *list) : QStyledItemDelegate(list->view()), list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), list->itemHeight()};
    }

private:
    const DropDownList *list;
};
} // namespace

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent), rowHeight(fontMetrics().height())
{
    auto *style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new FixedRowDelegate(this));
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Installed after the combo box's own filter, so it sees the list's keys first.
    view()->installEventFilter(this);
}

// The open list puts its focus on the first entry where nothing is chosen, without choosing it; Qt's
// Enter would take that entry. Entries the user moves to, by key or by mouse, are selected.
bool DropDownList::eventFilter(QObject *watched, QEvent *event)
{
    // Qt's list takes Enter as early as the shortcut check.
    if (watched != view() || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return QComboBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !view()->selectionModel()->isSelected(view()->currentIndex())) {
        hidePopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

// Qt sizes the list for its rows; the place and the width are the field's.
void DropDownList::showPopup()
{
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    popup->setGeometry(listGeometry(popup->height()));
}

QRect DropDownList::listGeometry(int height) const
{
    const QRect field(mapToGlobal(QPoint()), size());
    const QRect area = screen()->availableGeometry();
    QRect list(field.left(), field.bottom() + 1, field.width(), height);
    if (list.bottom() > area.bottom() && field.top() - height >= area.top())
        list.moveBottom(field.top() - 1);
    return list;
}
