/*
 * Pumps messages, answers message boxes, posts key input and makes scratch files, all on the
 * test's own thread. pumpUntil alternates between its condition and pumpPending, so timers and
 * posted input are handled while a test waits. BoxAnswerer is driven by a thread timer whose
 * callback finds the object through a file-wide pointer, while WhenReady keeps its pointer in a
 * message-only window of its own; both need a message loop running on the thread that created
 * them. A doctest listener keeps the count that failedChecksInTest returns.
 */
#include "TestSupport.h"

#include "rules/Texts.h"
#include "windows/platform/Application.h"
#include "windows/platform/WideText.h"

#include <filesystem>

namespace {
constexpr UINT LookInterval = 20;
// The timer callback gets no object pointer, so it finds the living BoxAnswerer here. The
// constructor overwrites this and the destructor clears it, so two must not live at once.
BoxAnswerer *answerer = nullptr;

// #32770 is the system's dialog class, so a visible dialog that is not a message box matches too.
bool isMessageBox(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring_view(className) == L"#32770" && IsWindowVisible(window);
}

BOOL CALLBACK collectChildren(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
    return TRUE;
}

SeenBox read(HWND box)
{
    SeenBox seen{windowText(box), u"", frameOf(box), false, {}};
    std::vector<HWND> children;
    EnumChildWindows(box, collectChildren, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const std::wstring_view kind = className;
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The message text is the static with id 0xFFFF, compared as 65535 and not as -1. The icon
        // static may exist without being shown or without holding an icon, so both are asked.
        if (kind == L"Button")
            seen.buttons.push_back(windowText(child));
        else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
            seen.hasIcon = seen.hasIcon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
        else if (kind == L"Static" && GetDlgCtrlID(child) == 0xFFFF)
            seen.text = windowText(child);
    }
    return seen;
}

BOOL CALLBACK collectBoxes(HWND window, LPARAM list)
{
    if (isMessageBox(window))
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}
} // namespace

bool pumpUntil(const std::function<bool()> &done, int milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() >= deadline)
            return false;
        // Waits at most 10 ms for input, so that a condition that no message announces is still
        // tested often. It is tested again after each round before the deadline is, so one that
        // came true in the last round counts.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pumpPending();
    }
    return true;
}

void pumpPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the test to see.
            PostQuitMessage(int(message.wParam));
            // Going on with the loop would fetch the reposted WM_QUIT again and never end.
            return;
        }
        Application::dispatch(message);
    }
}

// Without a window the system picks the timer's id, which KillTimer needs later.
BoxAnswerer::BoxAnswerer() : timer(SetTimer(nullptr, 0, LookInterval, look)) { answerer = this; }

BoxAnswerer::~BoxAnswerer()
{
    KillTimer(nullptr, timer);
    // KillTimer leaves a WM_TIMER that is already queued; if it is dispatched later, look finds
    // null and does nothing.
    answerer = nullptr;
}

std::vector<std::u16string> BoxAnswerer::texts() const
{
    std::vector<std::u16string> shown;
    for (const SeenBox &box : seen)
        shown.push_back(box.text);
    return shown;
}

void CALLBACK BoxAnswerer::look(HWND, UINT, UINT_PTR, DWORD)
{
    if (answerer)
        answerer->answerOpenBoxes();
}

void BoxAnswerer::answerOpenBoxes()
{
    // The boxes are gathered before any is touched, since whileOpen may open or close windows.
    // answerWhen is asked at each look, even with no box open; while it fails nothing is noted,
    // and the next look starts afresh.
    std::vector<HWND> boxes;
    EnumThreadWindows(GetCurrentThreadId(), collectBoxes, reinterpret_cast<LPARAM>(&boxes));
    if (answerWhen && !answerWhen())
        return;
    for (HWND box : boxes) {
        seen.push_back(read(box));
        if (whileOpen)
            whileOpen(box);
        // Posted, so that the box closes from its own loop after this callback has returned.
        // Posted messages are fetched ahead of WM_TIMER, so the box gets its OK before the next
        // look could note it twice.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> action)
    : ready(std::move(ready)), action(std::move(action))
{
    // Registered once, by the first object; later ones reuse the atom.
    static const ATOM windowClass = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvandelTestWhenReady";
        return RegisterClassExW(&windowClass);
    }();
    window = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation come before this and find a null pointer, so windowProc passes
    // them to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window, 1, LookInterval, nullptr);
}

// The timer goes with its window, so an action still waiting is dropped.
WhenReady::~WhenReady() { DestroyWindow(window); }

LRESULT CALLBACK WhenReady::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<WhenReady *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_TIMER || !self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (!self->ran && self->ready()) {
        // Set before the action runs, because the action may run a message loop of its own, in
        // which another WM_TIMER would start it again. done() is therefore true already during the
        // action.
        self->ran = true;
        KillTimer(window, 1);
        self->action();
    }
    return 0;
}

void startApplication()
{
    // An existing window means an earlier test has started the application, so every test may call
    // this.
    if (Application::window())
        return;
    Application::initialize();
    Application::setTitle(texts::ApplicationTitle);
}

RECT frameOf(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

RECT clientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // A RECT is passed as two points, its top left and bottom right corners.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    return client;
}

void pressKey(WORD virtualKey, bool withAlt)
{
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Bit 0 is a repeat count of 1, bits 16 to 23 the scan code and bit 29 the Alt state; the
    // release adds bits 30 and 31. Scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up, or
    // 0x201C0001 and 0xE01C0001 with Alt.
    const LPARAM down = 1 | (LPARAM(scanCode) << 16) | (withAlt ? LPARAM(1) << 29 : 0);
    const LPARAM up = down | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    // Both messages are queued before either is dispatched, so the release goes to the same window
    // even if the press moves the focus.
    PostMessageW(target, withAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
    PostMessageW(target, withAlt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, up);
    pumpPending();
}

void typeCharacter(wchar_t character, bool withAlt)
{
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    PostMessageW(target, withAlt ? WM_SYSCHAR : WM_CHAR, character, withAlt ? 1 | (LPARAM(1) << 29) : 1);
    pumpPending();
}

std::wstring programFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the last separator, so that file names can be appended directly: C:\t\run.exe gives
    // C:\t\.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

FolderFiles::FolderFiles(std::u16string folder) : folder(std::move(folder))
{
    // The parameter has been moved from, hence the member. Names are appended to it without a
    // separator, so it must end in one.
    std::filesystem::create_directories(toWide(this->folder));
}

FolderFiles::~FolderFiles()
{
    for (const std::u16string &name : made) {
        // Read-only files would stay behind.
        SetFileAttributesW(toWide(folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        // Takes files and empty folders, in the order they were made. The error code keeps a
        // failed removal from throwing out of the destructor.
        std::filesystem::remove(toWide(folder + name), ignored);
    }
}

void FolderFiles::file(const std::u16string &name, DWORD attributes)
{
    HANDLE file = CreateFileW(toWide(folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(file != INVALID_HANDLE_VALUE);
    CloseHandle(file);
    CHECK(SetFileAttributesW(toWide(folder + name).c_str(), attributes));
    made.push_back(name);
}

void FolderFiles::subfolder(const std::u16string &name)
{
    // Fails if the folder is already there, so a leftover of an earlier run shows up.
    CHECK(CreateDirectoryW(toWide(folder + name).c_str(), nullptr));
    made.push_back(name);
}

namespace {
// Counts the failed checks of each test as it runs.
class FailureCounter : public doctest::IReporter {
public:
    explicit FailureCounter(const doctest::ContextOptions &) {}

    // A static, so that failedChecksInTest can read the count without the listener object, which
    // doctest creates.
    static int &failures()
    {
        static int count = 0;
        return count;
    }

    void test_case_start(const doctest::TestCaseData &) override { failures() = 0; }
    void log_assert(const doctest::AssertData &check) override
    {
        if (check.m_failed)
            ++failures();
    }

    void report_query(const doctest::QueryData &) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats &) override {}
    // No reset here: doctest enters a test again for further subcases, and the count covers them
    // all.
    void test_case_reenter(const doctest::TestCaseData &) override {}
    void test_case_end(const doctest::CurrentTestCaseStats &) override {}
    void test_case_exception(const doctest::TestCaseException &) override {}
    void subcase_start(const doctest::SubcaseSignature &) override {}
    void subcase_end() override {}
    void log_message(const doctest::MessageData &) override {}
    void test_case_skipped(const doctest::TestCaseData &) override {}
};
// A listener runs beside whichever reporter is chosen.
REGISTER_LISTENER("failure counter", 1, FailureCounter);
} // namespace

int failedChecksInTest() { return FailureCounter::failures(); }
