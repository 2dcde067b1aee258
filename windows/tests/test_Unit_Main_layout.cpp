#include "FormLayoutCheck.h"
#include "TestSupport.h"
#include "rules/forms/Unit_Main_Form.h"
#include "windows/forms/Unit_Main.h"
#include "windows/platform/Application.h"
#include "windows/platform/Picture.h"
#include "windows/platform/WideText.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// A countdown window as the program makes it, shown and active, its buttons' presses counted instead of
// handled.
struct Shown {
    std::unique_ptr<TfrmMain> window;
    int sends = 0;
    int closes = 0;

    Shown()
    {
        startApplication();
        window = std::make_unique<TfrmMain>();
        window->btnSend->onClick = [this] { ++sends; };
        window->btnClose->onClick = [this] { ++closes; };
        window->show();
        SetForegroundWindow(window->handle());
        SetActiveWindow(window->handle());
        UpdateWindow(window->handle());
        pumpUntil([this] { return GetActiveWindow() == window->handle(); });
    }
};

// Whether a point of the window lies in the box of a label of the body text other than `label`.
bool withinAnother(const TfrmMain &form, const Label *label, POINT point)
{
    for (const Label *other :
         {form.lblSagyo_, form.Label2, form.Label3, form.Label1, form.Label4, static_cast<Label *>(form.URLSetting)}) {
        const RECT box = other->bounds();
        if (other != label && PtInRect(&box, point))
            return true;
    }
    return false;
}

// The colour on the screen at a point of a window's client area.
COLORREF pixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// Writes a 24-bit picture of one colour.
void writeBitmap(const char *name, int side, COLORREF colour)
{
    const int stride = (side * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * side;
    info.biSize = sizeof info;
    info.biWidth = side;
    info.biHeight = side;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::vector<char> pixels(stride * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            pixels[y * stride + x * 3] = char(GetBValue(colour));
            pixels[y * stride + x * 3 + 1] = char(GetGValue(colour));
            pixels[y * stride + x * 3 + 2] = char(GetRValue(colour));
        }
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(&file), sizeof file);
    out.write(reinterpret_cast<const char *>(&info), sizeof info);
    out.write(pixels.data(), std::streamsize(pixels.size()));
}
} // namespace

// The window, its frame and every object as the form data describes them.
TEST_CASE("theWindowIsItsFormData")
{
    Shown shown;
    checkFormAgainstTable(*shown.window, forms::mainForm());
    // A window of the program's, owned by the application window that carries the taskbar entry.
    HWND window = shown.window->handle();
    CHECK(!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW));
    CHECK_EQ(GetWindow(window, GW_OWNER), Application::window());
}

// The one-line labels were designed as wide as their texts, and Label3's text on one line within 325:
// whatever font stands in, the texts keep those widths, so that Label3 does not run onto Label1's line.
TEST_CASE("bodyTextsKeepTheirDesignedWidths")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND window = form.handle();
    CHECK_EQ(form.Label3->height(), form.lblSagyo_->height());
    for (const forms::FormRow &row : forms::mainForm().items) {
        if (!forms::isWidthReference(row))
            continue;
        const Label &label = form.object<Label>(row.name);
        const RECT bounds = label.bounds();
        CHECK(bounds.right - bounds.left <= row.width + 1);
        // Nothing of the text is drawn to the right of its designed width, where no other text stands.
        bool clean = true;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left + row.width + 1; x < 415; ++x)
                clean =
                    clean && (pixel(window, x, y) == GetSysColor(COLOR_BTNFACE) || withinAnother(form, &label, {x, y}));
        if (!CHECK(clean))
            std::printf("  label: %s\n", testing::utf8(label.name()).c_str());
    }
}

// What the form data does not hold: the link's other colours and settings, the timer at rest.
TEST_CASE("theLinkAndTheTimerAsTheWindowSetsThem")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    CHECK_EQ(form.URLSetting->hotColor(), colours::Red);
    CHECK_EQ(form.URLSetting->pushedColor(), colours::Red);
    CHECK(form.URLSetting->hotTrack());
    CHECK(!form.URLSetting->Executable);
    CHECK_EQ(form.Timer.interval(), 0);
}

TEST_CASE("theBandTheEtchedLineAndTheHeadlineInItsBox")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND window = form.handle();
    HWND band = form.Panel1->handle();
    CHECK_EQ(pixel(band, 5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    CHECK_EQ(pixel(band, 5, 50), GetSysColor(COLOR_BTNHIGHLIGHT));
    CHECK_EQ(pixel(window, 5, 51), GetSysColor(COLOR_BTNSHADOW));
    CHECK_EQ(pixel(window, 410, 52), GetSysColor(COLOR_BTNHIGHLIGHT));
    CHECK_EQ(pixel(window, 5, 53), GetSysColor(COLOR_BTNFACE));
    // The longest headline stays in its box: nothing of it below row 41 of the band.
    form.lblTop->setCaption(u"問題が発生したため、-2147483648.exe を終了します。ご不便をおかけして申し訳ありません。"
                            u"ご不便をおかけして申し訳ありません。ご不便をおかけして申し訳ありません。");
    UpdateWindow(band);
    bool clean = true;
    for (int y = 41; y < 51; ++y)
        for (int x = 0; x < 371; ++x)
            clean = clean && pixel(band, x, y) == GetSysColor(COLOR_BTNHIGHLIGHT);
    CHECK(clean);
}

// A new headline is painted at once, leaving nothing for a WM_PAINT to do, and the band then shows what a
// repaint of the whole band shows: the longer old text gone, the new one whole.
TEST_CASE("aNewHeadlineIsPaintedAtOnceAsARepaintOfTheBandWouldPaintIt")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND band = form.Panel1->handle();
    const RECT box = form.lblTop->bounds();
    const auto picture = [&] {
        std::vector<COLORREF> colours;
        HDC dc = GetDC(band);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                colours.push_back(GetPixel(dc, x, y));
        ReleaseDC(band, dc);
        return colours;
    };
    form.lblTop->setCaption(u"問題が発生したため、1234567.exe を終了します。ご不便をおかけして申し訳ありません。");
    UpdateWindow(band);
    const std::vector<COLORREF> before = picture();
    form.lblTop->setCaption(u"問題が発生したため、1.exe を終了します。");
    CHECK(!GetUpdateRect(band, nullptr, FALSE));
    const std::vector<COLORREF> atOnce = picture();
    CHECK(atOnce != before);
    InvalidateRect(band, nullptr, TRUE);
    UpdateWindow(band);
    CHECK(picture() == atOnce);
}

TEST_CASE("bothOverlappingBodyLinesShowInFull")
{
    Shown shown;
    HWND window = shown.window->handle();
    const auto inked = [window](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 35; x < 340; ++x)
                count += pixel(window, x, y) != GetSysColor(COLOR_BTNFACE);
        return count;
    };
    // Label3's line and Label1's line, with the shared row between them.
    CHECK(inked(108, 118) > 100);
    CHECK(inked(121, 131) > 100);
}

TEST_CASE("thePictureShowsAtItsOwnSizeClippedToTheBox")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND band = form.Panel1->handle();
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT);
    writeBitmap("large.bmp", 48, red);
    form.imgIco->setPicture(loadPicture(u"large.bmp"));
    UpdateWindow(band);
    CHECK_EQ(pixel(band, 371, 10), red);
    CHECK_EQ(pixel(band, 371 + 31, 10 + 31), red);
    CHECK_EQ(pixel(band, 371 + 32, 10 + 20), white);
    CHECK_EQ(pixel(band, 371 + 20, 10 + 32), white);
    writeBitmap("small.bmp", 16, red);
    form.imgIco->setPicture(loadPicture(u"small.bmp"));
    UpdateWindow(band);
    CHECK_EQ(pixel(band, 371 + 15, 10 + 15), red);
    CHECK_EQ(pixel(band, 371 + 16, 10 + 5), white);
    CHECK_EQ(pixel(band, 371 + 5, 10 + 16), white);
    form.imgIco->setPicture(placeholderPicture());
    UpdateWindow(band);
    CHECK_EQ(pixel(band, 371 + 15, 10 + 15), white);
}

TEST_CASE("focusStartsOnCloseAndTabGoesBetweenTheButtonsOnly")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    CHECK_EQ(GetFocus(), form.btnClose->handle());
    pressKey(VK_TAB);
    CHECK_EQ(GetFocus(), form.btnSend->handle());
    pressKey(VK_TAB);
    CHECK_EQ(GetFocus(), form.btnClose->handle());
    CHECK_EQ(shown.sends + shown.closes, 0);
}

TEST_CASE("keysPressTheButtons")
{
    struct Case {
        const char *name;
        std::function<void()> keys;
        int sends;
        int closes;
    };
    const Case cases[] = {
        {"Enter at start", [] { pressKey(VK_RETURN); }, 0, 1},
        {"Tab, Enter", [] { pressKey(VK_TAB), pressKey(VK_RETURN); }, 1, 0},
        {"Tab, Tab, Enter", [] { pressKey(VK_TAB), pressKey(VK_TAB), pressKey(VK_RETURN); }, 0, 1},
        {"Tab, Space", [] { pressKey(VK_TAB), pressKey(VK_SPACE); }, 1, 0},
        {"s", [] { typeCharacter(L's'); }, 1, 0},
        {"S", [] { typeCharacter(L'S'); }, 1, 0},
        {"d", [] { typeCharacter(L'd'); }, 0, 1},
        {"D", [] { typeCharacter(L'D'); }, 0, 1},
        {"key D", [] { pressKey('D'); }, 0, 1},
        {"Alt+S", [] { typeCharacter(L's', true); }, 1, 0},
        {"Alt+D", [] { typeCharacter(L'd', true); }, 0, 1},
        {"Esc", [] { pressKey(VK_ESCAPE); }, 0, 0},
        {"x", [] { typeCharacter(L'x'); }, 0, 0},
    };
    for (const Case &test : cases) {
        Shown shown;
        test.keys();
        pumpPending();
        if (!CHECK_EQ(shown.sends, test.sends) || !CHECK_EQ(shown.closes, test.closes))
            std::printf("  case: %s\n", test.name);
        CHECK(IsWindowVisible(shown.window->handle()));
    }
}

// A letter presses its button and leaves the focus where it was.
TEST_CASE("accessLettersKeepTheFocus")
{
    struct Case {
        bool onSend;
        wchar_t letter;
        bool alt;
        int sends;
        int closes;
    };
    const Case cases[] = {
        {false, L's', false, 1, 0},
        {false, L'S', true, 1, 0},
        {true, L'd', false, 0, 1},
        {true, L'D', true, 0, 1},
    };
    for (const Case &test : cases) {
        Shown shown;
        HWND focus = test.onSend ? shown.window->btnSend->handle() : shown.window->btnClose->handle();
        SetFocus(focus);
        typeCharacter(test.letter, test.alt);
        pumpPending();
        CHECK_EQ(shown.sends, test.sends);
        CHECK_EQ(shown.closes, test.closes);
        if (!CHECK_EQ(GetFocus(), focus))
            std::printf("  case: %lc with Alt %d\n", wint_t(test.letter), int(test.alt));
    }
}
