#include "TestSupport.h"
#include "rules/Texts.h"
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

RECT childRect(HWND parent, HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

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

RECT rect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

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

TEST_CASE("aFixedDialogFrameWithTheCaptionOnlyCentredOnTheScreen")
{
    Shown shown;
    HWND window = shown.window->handle();
    RECT client;
    GetClientRect(window, &client);
    CHECK_EQ(client, rect(0, 0, 415, 206));
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CHECK(!(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)));
    CHECK(!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW));
    const RECT frame = frameOf(window);
    CHECK_EQ(frame.left, LONG((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2));
    CHECK_EQ(frame.top, LONG((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2));
    CHECK_EQ(GetWindow(window, GW_OWNER), Application::window());
}

TEST_CASE("objectsStandAtTheirPlaces")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND window = form.handle();
    CHECK_EQ(childRect(window, form.Panel1->handle()), rect(0, 0, 415, 51));
    CHECK_EQ(childRect(window, form.btnSend->handle()), rect(145, 176, 142, 23));
    CHECK_EQ(childRect(window, form.btnClose->handle()), rect(292, 176, 100, 23));
    CHECK_EQ(form.Bevel1->bounds(), rect(0, 51, 415, 6));
    CHECK_EQ(form.lblTop->bounds(), rect(26, 16, 343, 25));
    CHECK_EQ(form.imgIco->bounds(), rect(371, 10, 32, 32));
    CHECK_EQ(form.lblTop->parentWindow(), form.Panel1->handle());
    CHECK_EQ(form.imgIco->parentWindow(), form.Panel1->handle());
    // Labels keep their left and top edges and take the size of their text: 12-pixel lines with the
    // system's fonts, 13 with the stand-ins.
    struct Place {
        Label *label;
        LONG left;
        LONG top;
        LONG width;
    };
    for (const Place &place :
         {Place{form.lblSagyo_, 35, 57, 303}, Place{form.Label2, 34, 92, 199}, Place{form.Label3, 35, 108, 325},
          Place{form.Label1, 36, 119, 308}, Place{form.Label4, 35, 150, 169}, Place{form.URLSetting, 231, 150, 114}}) {
        const RECT bounds = place.label->bounds();
        CHECK_EQ(bounds.left, place.left);
        CHECK_EQ(bounds.top, place.top);
        CHECK((bounds.bottom - bounds.top >= 12 && bounds.bottom - bounds.top <= 2 * 14));
        CHECK(std::abs((bounds.right - bounds.left) - place.width) <= place.width / 4);
        CHECK_EQ(place.label->parentWindow(), window);
    }
    CHECK_EQ(form.Label3->bounds().right - form.Label3->bounds().left, LONG(325));
}

// The one-line labels were designed as wide as their texts, and Label3's text on one line within 325:
// whatever font stands in, the texts keep those widths, so that Label3 does not run onto Label1's line.
TEST_CASE("bodyTextsKeepTheirDesignedWidths")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    HWND window = form.handle();
    CHECK_EQ(form.Label3->height(), form.lblSagyo_->height());
    struct Designed {
        Label *label;
        int width;
    };
    for (const Designed &designed : {Designed{form.lblSagyo_, 303}, Designed{form.Label2, 199},
                                     Designed{form.Label1, 308}, Designed{form.Label4, 169}}) {
        const RECT bounds = designed.label->bounds();
        CHECK(bounds.right - bounds.left <= designed.width + 1);
        // Nothing of the text is drawn to the right of its designed width, where no other text stands.
        bool clean = true;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left + designed.width + 1; x < 415; ++x)
                clean = clean && (pixel(window, x, y) == GetSysColor(COLOR_BTNFACE) ||
                                  withinAnother(form, designed.label, {x, y}));
        if (!CHECK(clean))
            std::printf("  label: %s\n", testing::utf8(designed.label->name()).c_str());
    }
}

TEST_CASE("textsAndFontsOfTheFormData")
{
    Shown shown;
    TfrmMain &form = *shown.window;
    CHECK_EQ(windowText(form.handle()), texts::MainCaption);
    CHECK_EQ(form.lblSagyo_->caption(), texts::lblSagyo_);
    CHECK_EQ(form.Label2->caption(), texts::Label2);
    CHECK_EQ(form.Label3->caption(), texts::Label3);
    CHECK_EQ(form.Label1->caption(), texts::Label1);
    CHECK_EQ(form.Label4->caption(), texts::Label4);
    CHECK_EQ(form.URLSetting->caption(), texts::URLSetting);
    CHECK_EQ(form.lblTop->caption(), texts::lblTop);
    CHECK_EQ(form.btnSend->caption(), texts::StartCaption);
    CHECK_EQ(form.btnClose->caption(), texts::btnClose);
    for (Label *label : {form.lblSagyo_, form.Label2, form.Label3, form.Label1, form.Label4, form.lblTop})
        CHECK(label->font() == fonts::TextFont);
    CHECK(form.URLSetting->font() == fonts::LinkFont);
    CHECK_EQ(form.URLSetting->fontColour(), colours::Blue);
    CHECK_EQ(form.URLSetting->hotColor(), colours::Red);
    CHECK_EQ(form.URLSetting->pushedColor(), colours::Red);
    CHECK(form.URLSetting->hotTrack());
    CHECK(!form.URLSetting->Executable);
    LOGFONTW buttonFont{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.btnSend->handle(), WM_GETFONT, 0, 0)), sizeof buttonFont,
               &buttonFont);
    CHECK_EQ(std::wstring_view(buttonFont.lfFaceName), std::wstring_view(L"MS UI Gothic"));
    CHECK_EQ(buttonFont.lfHeight, LONG(-12));
    CHECK_EQ(buttonFont.lfCharSet, BYTE(SHIFTJIS_CHARSET));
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
