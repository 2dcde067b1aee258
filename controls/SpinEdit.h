#pragma once

#include <QLineEdit>
#include <cstdint>

// The seconds field: a one-line text whose value is the text read as an integer, or MinValue when the
// text does not read as one. It keeps Enter and Esc for itself, so they never end its dialog.
class TSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue MEMBER minValue)
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int32_t Value() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int32_t minValue = 0;
};
