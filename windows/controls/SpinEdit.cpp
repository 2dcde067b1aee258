#include "windows/controls/SpinEdit.h"

#include "rules/IntegerText.h"
#include "windows/platform/Beep.h"
#include "windows/platform/WideText.h"
#include "windows/toolkit/FormMetrics.h"

#include <commctrl.h>
#include <imm.h>

namespace {
// At 96 dpi; scaled with the form.
constexpr int ArrowButtonWidth = 15;

// The decimal separator of the user's locale, read at each keystroke so that a change in the settings
// counts at once.
char16_t decimalSeparator()
{
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return char16_t(separator[0]);
}

bool isEnterOrEsc(const MSG &message)
{
    return (message.message == WM_KEYDOWN || message.message == WM_CHAR) &&
           (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}
} // namespace

TSpinEdit::TSpinEdit(std::u16string_view name, HWND edit)
    : WindowedControl(name, edit), edit(edit),
      up(
          SpinArrowButton::Direction::Up, edit, [this] { focusField(); }, [this] { stepBy(+1); }),
      down(
          SpinArrowButton::Direction::Down, edit, [this] { focusField(); }, [this] { stepBy(-1); })
{
    // The edit paints its whole client area; the buttons inside must not be painted over.
    SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | WS_CLIPCHILDREN);
    // An input method would put its composed text straight into the edit, past the typing rules; without
    // one every character comes as a key of its own.
    ImmAssociateContextEx(edit, nullptr, 0);
    SetWindowSubclass(edit, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    placeArrowButtons();
}

TSpinEdit::~TSpinEdit()
{
    if (IsWindow(edit))
        RemoveWindowSubclass(edit, subclassProc, 0);
}

int32_t TSpinEdit::Value() const { return parseInteger(windowText(edit)).value_or(MinValue); }

LRESULT CALLBACK TSpinEdit::subclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    return reinterpret_cast<TSpinEdit *>(self)->handleMessage(message, wParam, lParam);
}

LRESULT TSpinEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // The field keeps Enter and Esc: the dialog's buttons never see them from here.
        LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
        if (lParam && isEnterOrEsc(*reinterpret_cast<const MSG *>(lParam)))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_CHAR:
        typed(wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            stepBy(wParam == VK_UP ? +1 : -1);
            return 0;
        }
        // Some edit controls hand Enter on to the dialog's default button themselves. Here Enter only
        // types its character, which is refused; Esc does nothing.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_LBUTTONDOWN: {
        clickingIntoText = true;
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        clickingIntoText = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        selectAllUnlessClicked();
        return result;
    }
    case WM_SIZE:
        placeArrowButtons();
        break;
    case WM_ENABLE:
        up.fieldEnabledChanged();
        down.fieldEnabledChanged();
        break;
    case WM_SETFONT: {
        // A new font brings the margins of its own.
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        keepTextClearOfArrowButtons();
        return result;
    }
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Every typed character comes here, one key at a time; the clipboard's Ctrl+V and Ctrl+X come as control
// characters and pass.
void TSpinEdit::typed(WPARAM character, LPARAM lParam)
{
    if (spin::acceptsTyped(char16_t(character), decimalSeparator()))
        DefSubclassProc(edit, WM_CHAR, character, lParam);
    else
        beep();
}

// The whole text is selected, so that typing replaces it, unless a click into the text placed the cursor.
void TSpinEdit::selectAllUnlessClicked()
{
    if (!clickingIntoText)
        SendMessageW(edit, EM_SETSEL, 0, -1);
}

void TSpinEdit::stepBy(int delta) { setWindowText(edit, formatInteger(spin::steppedBy(Value(), delta))); }

void TSpinEdit::focusField()
{
    if (GetFocus() != edit)
        SetFocus(edit);
}

// Both buttons share the height inside the field's border; the upper one takes the odd pixel.
void TSpinEdit::placeArrowButtons()
{
    RECT inside;
    GetClientRect(edit, &inside);
    const int height = inside.bottom - inside.top;
    const int upperHeight = (height + 1) / 2;
    const int width = scaledLength(ArrowButtonWidth);
    const int left = inside.right - width;
    MoveWindow(up.handle(), left, inside.top, width, upperHeight, TRUE);
    MoveWindow(down.handle(), left, inside.top + upperHeight, width, height - upperHeight, TRUE);
    keepTextClearOfArrowButtons();
}

void TSpinEdit::keepTextClearOfArrowButtons()
{
    SendMessageW(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, scaledLength(ArrowButtonWidth) + 1));
}
