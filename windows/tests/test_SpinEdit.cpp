#include "PaintedPixels.h"
#include "TestSupport.h"
#include "rules/IntegerText.h"
#include "windows/controls/SpinEdit.h"
#include "windows/platform/Beep.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <imm.h>
#include <uxtheme.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
// A top-level window with the field as in the settings dialog and a push button to take the focus away.
class Host {
public:
    Host()
    {
        setBeepHandler([this] { ++beeps; });
        window = CreateWindowExW(0, L"#32770", L"host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 120, nullptr,
                                 nullptr, nullptr, nullptr);
        HWND edit =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"60", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 8,
                            24, 153, 21, window, nullptr, nullptr, nullptr);
        other = CreateWindowExW(0, L"BUTTON", L"other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 180, 24, 60, 21, window,
                                nullptr, nullptr, nullptr);
        field = std::make_unique<TSpinEdit>(u"se", edit);
        SetForegroundWindow(window);
        SetFocus(edit);
    }
    ~Host()
    {
        field.reset();
        DestroyWindow(window);
        setBeepHandler({});
    }

    HWND edit() const { return field->handle(); }
    std::u16string text() const { return windowText(edit()); }
    void setText(std::u16string_view text) const { setWindowText(edit(), text); }
    void type(std::u16string_view characters) const
    {
        for (char16_t character : characters)
            SendMessageW(edit(), WM_CHAR, character, 1);
    }
    void key(WPARAM virtualKey) const { SendMessageW(edit(), WM_KEYDOWN, virtualKey, 1); }
    std::u16string selectedText() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(edit(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return text().substr(start, end - start);
    }

    int beeps = 0;
    HWND window;
    HWND other;
    std::unique_ptr<TSpinEdit> field;
};

LPARAM centreOf(HWND window)
{
    RECT face;
    GetClientRect(window, &face);
    return MAKELPARAM(face.right / 2, face.bottom / 2);
}

void press(HWND button, LPARAM at) { SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at); }
void moveTo(HWND button, LPARAM at) { SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, at); }
void release(HWND button, LPARAM at) { SendMessageW(button, WM_LBUTTONUP, 0, at); }
void click(HWND button)
{
    press(button, centreOf(button));
    release(button, centreOf(button));
}

// The user's decimal separator, set for one test and put back after it.
class DecimalSeparator {
public:
    explicit DecimalSeparator(const wchar_t *separator)
    {
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    }
    ~DecimalSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved); }

private:
    wchar_t saved[8] = L".";
};
} // namespace

// Refused characters are not inserted and each one beeps; the shape of the text is not checked.
TEST_CASE("typedCharacters")
{
    struct Case {
        const wchar_t *separator;
        std::u16string_view typed;
        std::u16string_view text;
        int beeps;
    };
    const Case cases[] = {
        {L".", u"0123456789", u"0123456789", 0},
        {L".", u"+-5-+", u"+-5-+", 0},
        {L".", u"1.5", u"1.5", 0},
        {L".", u"1,5", u"15", 1},
        {L",", u"1,5", u"1,5", 0},
        {L",", u"1.5", u"15", 1},
        {L".", u"1a2B", u"12", 2},
        {L".", u"4 2", u"42", 1},
        {L".", u"$2A", u"2", 2},
        {L".", u"１", u"", 1},
        {L".", u"ﾀ", u"", 1},
        {L".", u"12\b", u"1", 0},
        {L".", u"1\r2", u"12", 1},
        {L".",
         u"1\x1b"
         u"2",
         u"12", 0},
    };
    for (const Case &c : cases) {
        Host host;
        const DecimalSeparator separator(c.separator);
        host.setText(u"");
        host.type(c.typed);
        CHECK_EQ(host.text(), std::u16string(c.text));
        CHECK_EQ(host.beeps, c.beeps);
    }
}

TEST_CASE("pasteAndCutBypassTheFilter")
{
    Host host;
    host.setText(u" $2A x");
    SendMessageW(host.edit(), EM_SETSEL, 1, 4);
    host.type(u"\x18"); // Ctrl+X
    CHECK_EQ(host.text(), std::u16string(u"  x"));
    SendMessageW(host.edit(), EM_SETSEL, 0, -1);
    host.type(u"\x16"); // Ctrl+V
    CHECK_EQ(host.text(), std::u16string(u"$2A"));
    CHECK_EQ(host.beeps, 0);
}

TEST_CASE("steps")
{
    struct Case {
        std::u16string_view text;
        enum { UpKey, DownKey, UpButton, DownButton } stroke;
        std::u16string_view stepped;
    };
    const Case cases[] = {
        {u"", Case::UpKey, u"1"},
        {u"0", Case::DownKey, u"-1"},
        {u"41", Case::UpKey, u"42"},
        {u"1.5", Case::DownKey, u"-1"},
        {u"+007", Case::UpKey, u"8"},
        {u"$2A", Case::UpButton, u"43"},
        {u"-9", Case::DownButton, u"-10"},
        {u"2147483647", Case::UpButton, u"-2147483648"},
        {u"-2147483648", Case::DownKey, u"2147483647"},
        {u"1000000", Case::UpKey, u"1000001"},
        {u"-1000000", Case::DownButton, u"-1000001"},
    };
    for (const Case &c : cases) {
        Host host;
        host.setText(c.text);
        switch (c.stroke) {
        case Case::UpKey:
            host.key(VK_UP);
            break;
        case Case::DownKey:
            host.key(VK_DOWN);
            break;
        case Case::UpButton:
            click(host.field->upButton());
            break;
        case Case::DownButton:
            click(host.field->downButton());
            break;
        }
        CHECK_EQ(host.text(), std::u16string(c.stepped));
        CHECK_EQ(host.beeps, 0);
    }
}

// The system's timers drive the repeat through the message loop: held long enough, the button steps again.
TEST_CASE("heldButtonRepeatsOnTheMessageLoop")
{
    Host host;
    host.setText(u"0");
    const HWND up = host.field->upButton();
    press(up, centreOf(up));
    // A late timeout catches up with every step that fell due, so the count may pass 2 in one go.
    CHECK(pumpUntil([&host] { return host.field->Value() >= 2; }));
    release(up, centreOf(up));
    const std::u16string released = host.text();
    pumpUntil([] { return false; }, 300);
    CHECK_EQ(host.text(), released);
}

// Another window takes the mouse during the hold (a message box, a menu): the hold ends without a step,
// and the release that may still come steps not.
TEST_CASE("lostCaptureEndsTheHold")
{
    Host host;
    host.setText(u"0");
    const HWND up = host.field->upButton();
    press(up, centreOf(up));
    SetCapture(host.other);
    const std::u16string held = host.text();
    CHECK(GetCapture() == host.other);
    ReleaseCapture();
    release(up, centreOf(up));
    CHECK_EQ(host.text(), held);
    // Not stuck: the next click steps once.
    const int32_t before = host.field->Value();
    click(up);
    CHECK_EQ(host.field->Value(), before + 1);
}

// The moves and the release tell the hold where the pointer is: a release away from the button steps not.
TEST_CASE("releaseAwayStepsNot")
{
    Host host;
    host.setText(u"0");
    const HWND up = host.field->upButton();
    const LPARAM outside = MAKELPARAM(2, -20);
    press(up, centreOf(up));
    moveTo(up, outside);
    release(up, outside);
    CHECK_EQ(host.text(), std::u16string(u"0"));
}

// Composed text of an input method would bypass the typing rules: the field has none.
TEST_CASE("noInputMethod")
{
    Host host;
    CHECK(ImmGetContext(host.edit()) == nullptr);
}

TEST_CASE("pressingAnArrowButtonFocusesTheField")
{
    Host host;
    SetFocus(host.other);
    press(host.field->downButton(), centreOf(host.field->downButton()));
    CHECK(GetFocus() == host.edit());
    CHECK_EQ(host.selectedText(), std::u16string(u"60"));
    release(host.field->downButton(), centreOf(host.field->downButton()));
}

// Entering other than by a click into the text selects the whole text, so that typing replaces it; a click
// into the text places the cursor instead.
TEST_CASE("focusSelectsTheWholeText")
{
    Host host;
    SetFocus(host.other);
    SendMessageW(host.edit(), EM_SETSEL, 1, 1);
    SetFocus(host.edit());
    CHECK_EQ(host.selectedText(), std::u16string(u"60"));
    host.type(u"5");
    CHECK_EQ(host.text(), std::u16string(u"5"));

    SetFocus(host.other);
    RECT inside;
    GetClientRect(host.edit(), &inside);
    SendMessageW(host.edit(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, inside.bottom / 2));
    SendMessageW(host.edit(), WM_LBUTTONUP, 0, MAKELPARAM(3, inside.bottom / 2));
    CHECK(GetFocus() == host.edit());
    CHECK_EQ(host.selectedText(), std::u16string());
}

// The arrow buttons sit inside the field's border at its right end, the upper one taking the odd pixel,
// and the text stops short of them.
TEST_CASE("arrowButtonsInsideTheRightEnd")
{
    Host host;
    RECT inside, upper, lower;
    GetClientRect(host.edit(), &inside);
    GetWindowRect(host.field->upButton(), &upper);
    GetWindowRect(host.field->downButton(), &lower);
    MapWindowPoints(nullptr, host.edit(), reinterpret_cast<POINT *>(&upper), 2);
    MapWindowPoints(nullptr, host.edit(), reinterpret_cast<POINT *>(&lower), 2);
    CHECK_EQ(upper.right, inside.right);
    CHECK_EQ(lower.right, inside.right);
    CHECK_EQ(upper.top, inside.top);
    CHECK_EQ(upper.bottom, lower.top);
    CHECK_EQ(lower.bottom, inside.bottom);
    CHECK_EQ(upper.bottom - upper.top, (inside.bottom + 1) / 2);
    const LRESULT margins = SendMessageW(host.edit(), EM_GETMARGINS, 0, 0);
    CHECK(HIWORD(margins) > upper.right - upper.left);
}

namespace {
// What the button shows, painted anew and read back from its window.
std::vector<DWORD> faceShown(HWND button)
{
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT area;
    GetClientRect(button, &area);
    HDC shown = GetDC(button);
    std::vector<DWORD> pixels = paintedPixels(
        area.right, area.bottom, [&](HDC dc) { BitBlt(dc, 0, 0, area.right, area.bottom, shown, 0, 0, SRCCOPY); });
    ReleaseDC(button, shown);
    return pixels;
}

std::vector<DWORD> classicFace(HWND button, UINT state)
{
    RECT area;
    GetClientRect(button, &area);
    return paintedPixels(area.right, area.bottom, [&](HDC dc) { DrawFrameControl(dc, &area, DFC_SCROLL, state); });
}
} // namespace

// Where no theme is active for them, the arrow buttons are the classic 3-D scroll arrows: raised at rest and
// under the pointer, pushed while held, grey in a disabled field. (The themed faces are photographed from
// outside, in outside_spin_arrows.)
TEST_CASE("classicFacesWithoutATheme")
{
    Host host;
    const HWND up = host.field->upButton(), down = host.field->downButton();
    // A theme list that names no class turns the theme off for a window, as for a system without visual styles.
    for (HWND button : {up, down})
        SetWindowTheme(button, L" ", L" ");
    CHECK(faceShown(up) == classicFace(up, DFCS_SCROLLUP));
    CHECK(faceShown(down) == classicFace(down, DFCS_SCROLLDOWN));
    moveTo(up, centreOf(up));
    CHECK(faceShown(up) == classicFace(up, DFCS_SCROLLUP));
    press(down, centreOf(down));
    CHECK(faceShown(down) == classicFace(down, DFCS_SCROLLDOWN | DFCS_PUSHED));
    CHECK(faceShown(up) == classicFace(up, DFCS_SCROLLUP));
    release(down, centreOf(down));
    CHECK(faceShown(down) == classicFace(down, DFCS_SCROLLDOWN));
    EnableWindow(host.edit(), FALSE);
    CHECK(faceShown(up) == classicFace(up, DFCS_SCROLLUP | DFCS_INACTIVE));
    CHECK(faceShown(down) == classicFace(down, DFCS_SCROLLDOWN | DFCS_INACTIVE));
}
