#include "TestSupport.h"
#include "rules/Countdown.h"
#include "rules/ErrorText.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "rules/tests/BmpFiles.h"
#include "windows/app/Startup.h"
#include "windows/forms/Unit_Main.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/MonotonicClock.h"
#include "windows/platform/SoundPlayer.h"
#include "windows/platform/WideText.h"

#include <oleacc.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();

std::vector<std::u16string> &playedSounds()
{
    static std::vector<std::u16string> played;
    return played;
}

// The program as it is once started: both windows, the countdown window shown. Each test starts from a
// stopped countdown with nothing played yet.
TfrmMain &mainWindow()
{
    if (!frmMain) {
        startApplication();
        setSoundHandler([](std::u16string_view name) { playedSounds().emplace_back(name); });
        createForms();
        frmMain->show();
        SetActiveWindow(frmMain->handle());
    }
    frmMain->Timer.setInterval(0);
    playedSounds().clear();
    return *frmMain;
}

std::u16string title() { return windowText(frmMain->handle()); }

std::u16string headline(std::u16string_view name)
{
    return std::u16string(texts::HeadlineBefore) + std::u16string(name) + std::u16string(texts::HeadlineAfter);
}

// Presses btnSend as a click would, answering the notice it may show; the texts of the notices shown.
std::vector<std::u16string> pressSend()
{
    BoxAnswerer answerer;
    frmMain->btnSend->click();
    return answerer.texts();
}

std::vector<std::u16string> tick()
{
    BoxAnswerer answerer;
    frmMain->TimerTimer();
    return answerer.texts();
}

using Texts = std::vector<std::u16string>;
} // namespace

TEST_CASE("afterStartUpTheWindowShowsItsFormDataAndThePicture")
{
    TfrmMain &window = mainWindow();
    CHECK_EQ(window.SoundName, sounds::StartSound);
    CHECK_EQ(window.SecondsLeft, 0);
    CHECK_EQ(window.Timer.interval(), 0);
    CHECK_EQ(title(), texts::MainCaption);
    CHECK_EQ(window.lblTop->caption(), texts::lblTop);
    CHECK_EQ(window.lblTop->font().name, std::u16string_view(u"MS UI Gothic"));
    CHECK_EQ(window.btnSend->caption(), texts::StartCaption);
    CHECK_EQ(window.btnClose->caption(), texts::btnClose);
    // cls.bmp is a 24-bit picture; the placeholder has one bit per pixel.
    BITMAP picture{};
    GetObjectW(window.imgIco->picture().handle(), sizeof picture, &picture);
    CHECK_EQ(picture.bmBitsPixel, WORD(24));
}

TEST_CASE("aPressWithoutTimeSaysSoAndChangesNothing")
{
    for (const int32_t seconds : {0, -5, Lowest}) {
        TfrmMain &window = mainWindow();
        window.SecondsLeft = seconds;
        const std::u16string titleBefore = title();
        CHECK_EQ(pressSend(), Texts{std::u16string(texts::NoTimeNotice)});
        CHECK_EQ(window.Timer.interval(), 0);
        CHECK_EQ(window.SecondsLeft, seconds);
        CHECK_EQ(window.btnSend->caption(), texts::StartCaption);
        CHECK_EQ(title(), titleBefore);
    }
}

TEST_CASE("startTickStopAndGoOnFromTheCountLeft")
{
    TfrmMain &window = mainWindow();
    window.SecondsLeft = 42;
    const std::u16string titleBefore = title();
    CHECK(pressSend().empty());
    CHECK_EQ(window.Timer.interval(), 1000);
    CHECK_EQ(window.btnSend->caption(), texts::StopCaption);
    CHECK_EQ(title(), titleBefore);
    CHECK(tick().empty());
    CHECK_EQ(window.SecondsLeft, 41);
    CHECK_EQ(title(), std::u16string(u"41.exe"));
    CHECK_EQ(window.lblTop->caption(), headline(u"41"));
    CHECK_EQ(pressSend(), Texts{std::u16string(texts::StoppedNotice)});
    CHECK_EQ(window.Timer.interval(), 0);
    CHECK_EQ(window.btnSend->caption(), texts::StartCaption);
    CHECK_EQ(window.SecondsLeft, 41);
    CHECK_EQ(title(), std::u16string(u"41.exe"));
    // A tick still on its way after the stop does nothing.
    CHECK(tick().empty());
    CHECK_EQ(window.SecondsLeft, 41);
    CHECK(pressSend().empty());
    CHECK(tick().empty());
    CHECK_EQ(title(), std::u16string(u"40.exe"));
}

namespace {
struct NameChange {
    HWND window;
    LONG object;
    LONG child;
};

std::vector<NameChange> &nameChanges()
{
    static std::vector<NameChange> changes;
    return changes;
}

void CALLBACK noteNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    nameChanges().push_back({window, object, child});
}

// The name of the object an event names, as a screen reader reads it.
std::u16string nameFromEvent(const NameChange &change)
{
    IAccessible *object = nullptr;
    VARIANT child;
    if (FAILED(AccessibleObjectFromEvent(change.window, DWORD(change.object), DWORD(change.child), &object, &child)))
        return u"(no object)";
    BSTR name = nullptr;
    const HRESULT status = object->get_accName(child, &name);
    const std::u16string result = SUCCEEDED(status) && name ? fromWide(name) : u"(no name)";
    SysFreeString(name);
    object->Release();
    return result;
}
} // namespace

// A screen reader that follows the count hears of each new headline and reads it from the object the
// event names; the title is the system's own business.
TEST_CASE("eachTickTellsScreenReadersOfTheNewHeadline")
{
    TfrmMain &window = mainWindow();
    window.SecondsLeft = 42;
    CHECK(pressSend().empty());
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, noteNameChange,
                                         GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook);
    nameChanges().clear();
    HWND band = window.Panel1->handle();
    const auto headlineChanges = [band] {
        std::vector<NameChange> found;
        for (const NameChange &change : nameChanges()) {
            if (change.window == band)
                found.push_back(change);
        }
        return found;
    };
    for (const char16_t *count : {u"41", u"40"}) {
        CHECK(tick().empty());
        CHECK(pumpUntil([&] { return !headlineChanges().empty(); }));
        const std::vector<NameChange> changes = headlineChanges();
        REQUIRE_EQ(changes.size(), 1u);
        CHECK_EQ(changes[0].object, LONG(OBJID_CLIENT));
        CHECK_EQ(nameFromEvent(changes[0]), headline(count));
        nameChanges().clear();
    }
    UnhookWinEvent(hook);
    CHECK_EQ(pressSend(), Texts{std::u16string(texts::StoppedNotice)});
}

TEST_CASE("theLastTickExpiresPlaysTheSoundAndSaysTimeIsUp")
{
    for (const int32_t seconds : {1, -5, Lowest}) {
        TfrmMain &window = mainWindow();
        window.SecondsLeft = seconds > 0 ? seconds : 1;
        CHECK(pressSend().empty());
        // A value stored while running: the next tick expires.
        window.SecondsLeft = seconds;
        CHECK_EQ(tick(), Texts{std::u16string(texts::ExpiredNotice)});
        CHECK_EQ(window.Timer.interval(), 0);
        CHECK_EQ(window.SecondsLeft, 0);
        CHECK_EQ(title(), countdown::windowTitle(texts::ExpiredName));
        CHECK_EQ(window.lblTop->caption(), headline(texts::ExpiredName));
        CHECK_EQ(playedSounds(), Texts{window.SoundName});
        // The button keeps the stop caption; with no time left a press only says so.
        CHECK_EQ(window.btnSend->caption(), texts::StopCaption);
        CHECK_EQ(pressSend(), Texts{std::u16string(texts::NoTimeNotice)});
        window.btnSend->setCaption(texts::StartCaption);
    }
}

TEST_CASE("theSoundPlaysWhileTheNoticeIsOpen")
{
    TfrmMain &window = mainWindow();
    const std::u16string chosen(sounds::FixedSounds.back().alias);
    window.SoundName = chosen;
    window.SecondsLeft = 1;
    pressSend();
    BoxAnswerer answerer;
    Texts playedWhileOpen;
    answerer.whileOpen = [&](HWND) { playedWhileOpen = playedSounds(); };
    window.TimerTimer();
    CHECK_EQ(playedWhileOpen, Texts{chosen});
    window.SoundName = sounds::StartSound;
    window.btnSend->setCaption(texts::StartCaption);
}

TEST_CASE("settingsConfirmedShowTheNewCountCancelledChangeNothing")
{
    struct Case {
        const char *name;
        std::u16string typed;
        bool confirm;
        std::u16string expectedTitle;
    };
    const Case cases[] = {
        {"OK with 60", u"60", true, u"60.exe"},
        {"OK with 0", u"0", true, u"0.exe"},
        {"OK with -5", u"-5", true, u"-5.exe"},
        {"Cancel", u"77", false, u"-5.exe"},
    };
    for (const Case &test : cases) {
        TfrmMain &window = mainWindow();
        WhenReady answer([] { return IsWindowVisible(frmSet->handle()) != FALSE; },
                         [&] {
                             setWindowText(frmSet->se->handle(), test.typed);
                             if (test.confirm)
                                 frmSet->btnOK->click();
                             else
                                 PostMessageW(frmSet->handle(), WM_CLOSE, 0, 0);
                         });
        window.URLSettingClick();
        CHECK(answer.done());
        CHECK(!IsWindowVisible(frmSet->handle()));
        if (!CHECK_EQ(title(), test.expectedTitle))
            std::printf("  case: %s\n", test.name);
        const std::u16string count = test.expectedTitle.substr(0, test.expectedTitle.size() - 4);
        CHECK_EQ(window.lblTop->caption(), headline(count));
        CHECK_EQ(window.Timer.interval(), 0);
    }
}

// In real time: the first tick a second after the start, and the count goes on under the open settings
// dialog, whose OK then shows the new value while the ticks keep their rhythm.
TEST_CASE("theCountGoesOnUnderTheSettingsDialog")
{
    TfrmMain &window = mainWindow();
    window.SecondsLeft = 3;
    const int64_t start = monotonicMilliseconds();
    pressSend();
    int64_t firstTick = -1;
    WhenReady answer([&] { return title() == u"2.exe"; },
                     [&] {
                         firstTick = monotonicMilliseconds() - start;
                         setWindowText(frmSet->se->handle(), u"10");
                         frmSet->btnOK->click();
                     });
    window.URLSettingClick();
    CHECK(answer.done());
    CHECK(firstTick >= 1000);
    CHECK_EQ(title(), std::u16string(u"10.exe"));
    CHECK_EQ(window.Timer.interval(), 1000);
    CHECK(pumpUntil([] { return title() == u"9.exe"; }));
    pressSend();
}

TEST_CASE("anExpiryUnderTheSettingsDialogOpensTheNoticeOverIt")
{
    TfrmMain &window = mainWindow();
    window.SecondsLeft = 1;
    pressSend();
    BoxAnswerer answerer;
    bool dialogOpenUnderBox = false;
    answerer.whileOpen = [&](HWND) { dialogOpenUnderBox = IsWindowVisible(frmSet->handle()) != FALSE; };
    WhenReady cancel([&] { return !answerer.boxes().empty(); }, [] { PostMessageW(frmSet->handle(), WM_CLOSE, 0, 0); });
    window.URLSettingClick();
    CHECK(cancel.done());
    if (CHECK_EQ(answerer.boxes().size(), size_t(1)))
        CHECK_EQ(answerer.boxes().front().text, texts::ExpiredNotice);
    CHECK(dialogOpenUnderBox);
    CHECK_EQ(title(), countdown::windowTitle(texts::ExpiredName));
    window.btnSend->setCaption(texts::StartCaption);
}

TEST_CASE("aPictureThatCannotBeLoadedIsReportedAndLeavesTheSoundEmpty")
{
    mainWindow();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"orvandel-picture-test";
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(folder.c_str());
    struct Case {
        const char *name;
        std::optional<std::string> contents;
        std::u16string message;
    };
    const std::u16string damaged = std::u16string(texts::DamagedBitmap) + u".";
    const auto runLength = [](std::initializer_list<unsigned char> data, uint32_t offsetPastTheEnd = 0) {
        bmpfiles::Bytes file =
            bmpfiles::runLength({bmpfiles::Header::Info, 4, 2, 8, bmpfiles::Rle8, {0, 0xFFFFFF}}, data);
        if (offsetPastTheEnd)
            bmpfiles::set32(file, 10, uint32_t(file.size()) + offsetPastTheEnd);
        return std::string(file.begin(), file.end());
    };
    const Case cases[] = {
        {"missing", std::nullopt, errorBoxText(fileNotOpenedMessage(u"cls.bmp"))},
        {"damaged", "BM not really", damaged},
        // Once read past the file's end by the system's loader, which ended the program.
        {"run-length, pixel offset past the end", runLength({4, 1, 0, 0, 4, 0, 0, 1}, 65536), damaged},
        {"run-length, cut with rows to come", runLength({4, 1, 0, 0}), damaged},
        {"run-length, run past the row's end", runLength({200, 1, 0, 1}), damaged},
    };
    for (const Case &test : cases) {
        DeleteFileW(L"cls.bmp");
        if (test.contents)
            std::ofstream("cls.bmp", std::ios::binary) << *test.contents;
        BoxAnswerer answerer;
        auto window = std::make_unique<TfrmMain>();
        window->FormCreate();
        if (CHECK_EQ(answerer.boxes().size(), size_t(1))) {
            CHECK_EQ(answerer.boxes().front().text, test.message);
            CHECK(answerer.boxes().front().hasIcon);
        }
        CHECK(window->SoundName.empty());
        BITMAP picture{};
        GetObjectW(window->imgIco->picture().handle(), sizeof picture, &picture);
        if (!CHECK_EQ(picture.bmBitsPixel, WORD(1)))
            std::printf("  case: %s\n", test.name);
    }
    DeleteFileW(L"cls.bmp");
    SetCurrentDirectoryW(before);
    RemoveDirectoryW(folder.c_str());
}

namespace {
// The window whose leaving the system is watching for, or none.
HWND leaveTracked()
{
    TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
    TrackMouseEvent(&query);
    return (query.dwFlags & TME_LEAVE) ? query.hwndTrack : nullptr;
}

// The pointer to the middle of the control, on the screen and as the move its window hears of.
void pointAt(const GraphicControl &control)
{
    const RECT box = control.bounds();
    const POINT point{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    POINT screen = point;
    ClientToScreen(control.parentWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(control.parentWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}
} // namespace

// Watching for the pointer to leave costs Wine a poll of the pointer a few times a second: only the link,
// which turns red under the pointer, has it watched, and only while the pointer is on it.
TEST_CASE("onlyTheLinkHasThePointerWatchedForLeavingTheWindow")
{
    TfrmMain &window = mainWindow();
    for (const Label *label :
         {window.lblTop, window.lblSagyo_, window.Label2, window.Label3, window.Label1, window.Label4}) {
        pointAt(*label);
        CHECK(leaveTracked() == nullptr);
    }
    pointAt(*window.URLSetting);
    CHECK(leaveTracked() == window.handle());
    CHECK_EQ(window.URLSetting->fontColour(), colours::Red);
    pointAt(*window.Label2);
    CHECK(leaveTracked() == nullptr);
    CHECK_EQ(window.URLSetting->fontColour(), colours::Blue);
    // Out of the window straight from the link: the link hears of it and turns blue again.
    pointAt(*window.URLSetting);
    SetCursorPos(0, 0);
    CHECK(pumpUntil([&] { return window.URLSetting->fontColour() == colours::Blue; }));
    CHECK(leaveTracked() == nullptr);
}

TEST_CASE("closeEndsTheProgramAlsoWhileCounting")
{
    TfrmMain &window = mainWindow();
    window.SecondsLeft = 5;
    pressSend();
    BoxAnswerer answerer;
    window.btnClose->click();
    MSG quit;
    CHECK(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(answerer.boxes().empty());
    CHECK(playedSounds().empty());
    CHECK(!IsWindowVisible(window.handle()));
}
