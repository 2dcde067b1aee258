#pragma once

#include "windows/controls/SpinArrowButton.h"
#include "windows/toolkit/WindowedControl.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The seconds field: an edit control, given an up and a down arrow button inside its right end. Its value is
// the text read as an integer, or MinValue when the text does not read as one; there are no bounds. Typed
// characters other than digits, signs and the decimal separator are refused with a beep, while pasting is
// free. Enter and Esc stay in the field, so they never end its dialog. The arrow keys and buttons step the
// value by one, wrapping around at the ends of the 32-bit range.
class TSpinEdit : public WindowedControl {
public:
    // Takes over `edit`, a single-line edit control with a client edge, and destroys it at the end.
    TSpinEdit(std::u16string_view name, HWND edit);
    ~TSpinEdit() override;
    int32_t Value() const;

    // The arrow buttons' windows.
    HWND upButton() const { return up.handle(); }
    HWND downButton() const { return down.handle(); }

    int32_t MinValue = 0;

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void typed(WPARAM character, LPARAM lParam);
    void selectAllUnlessClicked();
    void stepBy(int delta);
    void focusField();
    void placeArrowButtons();
    void keepTextClearOfArrowButtons();

    HWND edit;
    SpinArrowButton up;
    SpinArrowButton down;
    // While a click into the text is being handled: the focus it brings leaves the cursor where clicked.
    bool clickingIntoText = false;
};
