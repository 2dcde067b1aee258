#pragma once

#include "rules/tests/Doctest.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Rectangles and points compare by their coordinates; found by argument lookup, so at global scope.
inline bool operator==(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }

// How the Windows values that the tests compare show in a failure.
namespace doctest {
template <> struct StringMaker<RECT> {
    static String convert(const RECT &rect)
    {
        return ("{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
                ", " + std::to_string(rect.bottom) + "}")
            .c_str();
    }
};
template <> struct StringMaker<POINT> {
    static String convert(const POINT &point)
    {
        return ("(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")").c_str();
    }
};
template <> struct StringMaker<std::wstring_view> {
    static String convert(std::wstring_view text)
    {
        return StringMaker<std::u16string_view>::convert(std::u16string(text.begin(), text.end()));
    }
};
template <> struct StringMaker<std::wstring> {
    static String convert(const std::wstring &text) { return StringMaker<std::wstring_view>::convert(text); }
};
} // namespace doctest

// How many checks of the running test have failed so far.
int failedChecksInTest();

// Dispatches the thread's messages, through the dialog keys as the program does, until `done` holds or
// `milliseconds` have passed; says whether it holds. Tests wait for what they check this way.
bool pumpUntil(const std::function<bool()> &done, int milliseconds = 10000);
// Dispatches what is waiting now.
void pumpPending();

// A message box seen by a BoxAnswerer: its caption, text, outer frame, icon and its owner's state.
struct SeenBox {
    std::u16string caption;
    std::u16string text;
    RECT frame;
    bool hasIcon;
    std::vector<std::u16string> buttons;
};

// While it lives, answers every message box the thread opens by pressing its OK button, after noting what
// the box showed. Boxes run their own message loop, in which a timer of this object keeps looking.
class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    const std::vector<SeenBox> &boxes() const { return seen; }
    // The texts of the boxes seen, in order.
    std::vector<std::u16string> texts() const;
    // Run inside each box before it is answered, with the box's window.
    std::function<void(HWND)> whileOpen;
    // A box is answered once this holds (at once when empty); till then its loop goes on dispatching.
    std::function<bool()> answerWhen;

private:
    static void CALLBACK look(HWND, UINT, UINT_PTR, DWORD);
    void answerOpenBoxes();

    UINT_PTR timer;
    std::vector<SeenBox> seen;
};

// Runs `action` once, from the message loop (nested ones included), as soon as `ready` holds.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action);
    ~WhenReady();
    WhenReady(const WhenReady &) = delete;
    WhenReady &operator=(const WhenReady &) = delete;

    bool done() const { return ran; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    std::function<bool()> ready;
    std::function<void()> action;
    bool ran = false;
};

// The application window and title, as the program's start-up makes them.
void startApplication();

// The outer frame and the client area of a window in screen coordinates.
RECT frameOf(HWND window);
RECT clientOnScreen(HWND window);

// Presses and releases a key as the keyboard would, through the thread's message queue, and dispatches it.
void pressKey(WORD virtualKey, bool withAlt = false);
// Types a character (WM_CHAR, or WM_SYSCHAR with Alt held), as a key press that gives one does.
void typeCharacter(wchar_t character, bool withAlt = false);

// The folder of the test program, where it finds its files.
std::wstring programFolder();

// Empty files made in a folder for one test, and removed after it with the folders made for them; the
// folder itself is made where missing and stays.
class FolderFiles {
public:
    explicit FolderFiles(std::u16string folder);
    ~FolderFiles();
    FolderFiles(const FolderFiles &) = delete;
    FolderFiles &operator=(const FolderFiles &) = delete;

    void file(const std::u16string &name, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    void subfolder(const std::u16string &name);

private:
    std::u16string folder;
    std::vector<std::u16string> made;
};
