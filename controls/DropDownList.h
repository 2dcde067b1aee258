#pragma once

#include <QComboBox>

// A drop-down list as Windows shows one: opened, a plain list of rows ItemHeight pixels high shows
// maxVisibleItems entries at a time and scrolls for more. It lies right below the field, or right above
// it where the screen has no room below, and is exactly as wide as the field: longer entries are cut.
// Enter in the open list takes the entry the user moved to, and otherwise only closes the list.
class DropDownList : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit DropDownList(QWidget *parent = nullptr);

    int itemHeight() const { return rowHeight; }
    void setItemHeight(int height) { rowHeight = height; }

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect listGeometry(int height) const;

    int rowHeight;
};
