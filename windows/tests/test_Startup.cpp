#include "TestSupport.h"
#include "rules/ErrorText.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "rules/tests/BmpFiles.h"
#include "windows/app/Startup.h"
#include "windows/forms/Unit_Main.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/Application.h"
#include "windows/platform/WideText.h"

#include <fstream>
#include <string>
#include <vector>

namespace {
std::wstring currentDirectory()
{
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring path(folder, length);
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path;
}

// A start folder of the test's own, holding a 16 x 16 cls.bmp (the program's folder holds a 32 x 32 one)
// or none.
std::wstring startFolder(const wchar_t *name, bool withPicture)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    // The folder may remain from an earlier run, so an old picture is removed before the case
    // without one can hold.
    DeleteFileW((folder + L"cls.bmp").c_str());
    if (withPicture) {
        BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        BITMAPINFOHEADER info{sizeof info, 16, 16, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // A row takes 16 * 3 = 48 bytes, already a multiple of four, so no padding is written; a
        // width of 15 would need some.
        const std::vector<char> pixels(16 * 16 * 3, '\x20');
        std::ofstream out((folder + L"cls.bmp").c_str(), std::ios::binary);
        out.write(reinterpret_cast<const char *>(&file), sizeof file);
        out.write(reinterpret_cast<const char *>(&info), sizeof info);
        out.write(pixels.data(), std::streamsize(pixels.size()));
    }
    return folder;
}

// A run-length cls.bmp of 2^31 - 1 rows that would be valid, 4 GB of ends of rows, in `folder`; its end is
// set, not written, so the file takes a few KB.
void writeTallRunLengthPicture(const std::wstring &folder)
{
    bmpfiles::Format format{bmpfiles::Header::Info, 1, 0x7FFFFFFF, 8, bmpfiles::Rle8, {0, 0xFFFFFF}};
    const bmpfiles::Bytes header = bmpfiles::headers(format);
    HANDLE file = CreateFileW((folder + L"cls.bmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(file != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(header.size()) + 2 * LONGLONG(0x7FFFFFFF);
    const bool made = WriteFile(file, header.data(), DWORD(header.size()), &written, nullptr) &&
                      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    REQUIRE(made);
}

LONG pictureWidth()
{
    // Zeroed so that a failed GetObjectW gives width 0 rather than a stray value.
    BITMAP picture{};
    GetObjectW(frmMain->imgIco->picture().handle(), sizeof picture, &picture);
    return picture.bmWidth;
}
} // namespace

TEST_CASE("startUpMakesTheApplicationWindowAndBothFormsHidden")
{
    const std::wstring start = startFolder(L"orvandel-start", true);
    SetCurrentDirectoryW(start.c_str());
    startUp();
    HWND application = Application::window();
    CHECK_EQ(windowText(application), texts::ApplicationTitle);
    CHECK(frmMain != nullptr);
    CHECK(frmSet != nullptr);
    CHECK(Application::mainForm() == frmMain);
    CHECK_EQ(GetWindow(frmMain->handle(), GW_OWNER), application);
    CHECK_EQ(GetWindow(frmSet->handle(), GW_OWNER), application);
    CHECK(!IsWindowVisible(frmMain->handle()));
    CHECK(!IsWindowVisible(frmSet->handle()));
    CHECK_EQ(windowText(frmMain->handle()), texts::MainCaption);
    // The picture from the start folder, the sound set after it; the program's folder current from then on.
    CHECK_EQ(pictureWidth(), LONG(16));
    CHECK_EQ(frmMain->SoundName, sounds::StartSound);
    CHECK_EQ(currentDirectory(), programFolder());
    // The icon cleared: the system's generic one.
    CHECK_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(application, GCLP_HICON)), LoadIconW(nullptr, IDI_APPLICATION));
}

TEST_CASE("runShowsTheMainWindowAndEndsWithZeroWhenItCloses")
{
    bool shownCentred = false;
    bool closeFocused = false;
    bool applicationVisible = false;
    WhenReady close([] { return IsWindowVisible(frmMain->handle()) != FALSE; },
                    [&] {
                        const RECT frame = frameOf(frmMain->handle());
                        shownCentred = frame.left == (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
                        pumpUntil([] { return GetFocus() == frmMain->btnClose->handle(); });
                        closeFocused = GetFocus() == frmMain->btnClose->handle();
                        applicationVisible = IsWindowVisible(Application::window()) != FALSE;
                        frmMain->btnClose->click();
                    });
    CHECK_EQ(Application::run(), 0);
    CHECK(close.done());
    CHECK(shownCentred);
    CHECK(closeFocused);
    CHECK(applicationVisible);
    destroyForms();
    CHECK(frmMain == nullptr);
    CHECK(frmSet == nullptr);
}

TEST_CASE("aCloseRequestToTheApplicationWindowEndsTheProgram")
{
    createForms();
    // Posted, not sent, so the request is handled by the loop after this callback has returned.
    WhenReady close([] { return IsWindowVisible(frmMain->handle()) != FALSE; },
                    [] { PostMessageW(Application::window(), WM_CLOSE, 0, 0); });
    CHECK_EQ(Application::run(), 0);
    CHECK(close.done());
    destroyForms();
}

// Started from a folder without the picture: the error box comes before any window shows, and the
// program goes on with the placeholder.
TEST_CASE("aMissingPictureIsReportedBeforeAnyWindowShows")
{
    const std::wstring start = startFolder(L"orvandel-start-empty", false);
    SetCurrentDirectoryW(start.c_str());
    BoxAnswerer answerer;
    bool windowShown = true;
    answerer.whileOpen = [&](HWND) { windowShown = frmMain && IsWindowVisible(frmMain->handle()); };
    createForms();
    if (CHECK_EQ(answerer.boxes().size(), size_t(1))) {
        CHECK_EQ(answerer.boxes().front().caption, texts::ApplicationTitle);
        CHECK_EQ(answerer.boxes().front().text, errorBoxText(fileNotOpenedMessage(u"cls.bmp")));
    }
    CHECK(!windowShown);
    CHECK(frmSet != nullptr);
    CHECK(frmMain->SoundName.empty());
    CHECK_EQ(pictureWidth(), LONG(32));
    destroyForms();
}

// A picture that would take seconds to read through is refused by the error box before a deadline that a
// start takes a small part of.
TEST_CASE("aPictureThatWouldHoldTheStartIsRefusedAtOnce")
{
    constexpr ULONGLONG StartDeadlineMs = 2000;
    const std::wstring start = startFolder(L"orvandel-start-tall", false);
    writeTallRunLengthPicture(start);
    SetCurrentDirectoryW(start.c_str());
    BoxAnswerer answerer;
    const ULONGLONG started = GetTickCount64();
    ULONGLONG boxAfter = 0;
    answerer.whileOpen = [&](HWND) { boxAfter = GetTickCount64() - started; };
    createForms();
    CHECK_EQ(answerer.texts(), std::vector{errorBoxText(texts::DamagedBitmap)});
    CHECK(boxAfter < StartDeadlineMs);
    destroyForms();
    DeleteFileW((start + L"cls.bmp").c_str());
}
