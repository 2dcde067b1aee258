#pragma once

#include <QLineEdit>
#include <cstdint>

class SpinArrowButton;

// The seconds field: a one-line text with an up and a down arrow button inside its right end. Its value
// is the text read as an integer, or MinValue when the text does not read as one; there are no bounds.
// Typed characters other than digits, signs and the decimal separator are refused with a beep, while
// pasting is free; keys held with Alt, Ctrl or Meta type nothing. Enter and Esc stay in the field, so they never end its dialog. The arrow keys and
// buttons step the value by one, wrapping around at the ends of the 32-bit range.
class TSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue MEMBER minValue)
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int32_t Value() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SpinArrowButton *addArrowButton(int delta);
    void stepBy(int delta);
    void placeArrowButtons();

    int32_t minValue = 0;
    SpinArrowButton *upButton;
    SpinArrowButton *downButton;
};
