/*
 * Finds the push button whose caption carries the typed letter and clicks it by sending its parent
 * the WM_COMMAND that a real click would cause. Letters are compared in upper case, and the search
 * stops at the first visible, enabled match.
 */
#include "windows/platform/AccessLetters.h"

#include "windows/platform/WideText.h"

#include <string_view>

namespace {
// The access letter of a caption: the character after a single "&"; 0 without one.
wchar_t accessLetterOf(std::u16string_view caption)
{
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        // A doubled "&" stands for a literal one and is skipped as a pair: "A&&B&C" passes
        // positions 1 and 2, then yields C. A "&" at the very end has no letter.
        if (caption[at] == u'&' && caption[at + 1] != u'&')
            return wchar_t(caption[at + 1]);
        if (caption[at] == u'&')
            ++at;
    }
    return 0;
}

wchar_t upper(wchar_t character)
{
    CharUpperBuffW(&character, 1);
    return character;
}

struct LetterSearch {
    wchar_t letter;
    HWND found;
};

BOOL CALLBACK findButtonWithLetter(HWND child, LPARAM lParam)
{
    auto &search = *reinterpret_cast<LetterSearch *>(lParam);
    wchar_t className[8] = {};
    GetClassNameW(child, className, 8);
    const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    if (std::wstring_view(className) == L"Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
        IsWindowVisible(child) && IsWindowEnabled(child) && upper(accessLetterOf(windowText(child))) == search.letter) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool pressAccessLetter(HWND active, const MSG &message)
{
    if (message.message != WM_SYSCHAR && message.message != WM_CHAR)
        return false;
    HWND focus = GetFocus();
    if (message.message == WM_CHAR && focus &&
        (SendMessageW(focus, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)) &
         (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)))
        return false;
    LetterSearch search = {upper(wchar_t(message.wParam)), nullptr};
    // Buttons without an access letter also yield 0, so a zero here would match the first of them.
    if (search.letter == 0)
        return false;
    EnumChildWindows(active, findButtonWithLetter, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return false;
    SendMessageW(GetParent(search.found), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(search.found), BN_CLICKED),
                 reinterpret_cast<LPARAM>(search.found));
    return true;
}
