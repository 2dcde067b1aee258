// Copyright (c) the Orvandel authors. MIT licence.
//
// Reads another program's windows as a screen reader does, through the system's accessibility functions
// (oleacc), as a second program on the same Windows desktop:
//   accessible-tree TITLE                 prints the objects of every visible top-level window titled TITLE,
//                                          one a line in UTF-8: depth, role, name and default action,
//                                          separated by tabs; the client area of a window stands for it
//   accessible-tree --focused TITLE       prints the role and name of the object that has the focus in
//                                          that window's thread, as the focus event names it
//   accessible-tree --do-default TITLE NAME  does the default action of the first object named NAME
// Exits with 1 if no such window is there, with 3 if a default action failed, with 4 if no object is named so.
#include "Utf8Lines.h"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Deep enough for the program's windows, and an end to a tree that would loop.
constexpr int DeepestLevel = 8;

VARIANT childId(LONG id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

// The text that `get` gives, empty where it gives none.
template <class Get> std::wstring textOf(Get get)
{
    BSTR text = nullptr;
    const HRESULT status = get(&text);
    std::wstring result = SUCCEEDED(status) && text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

// One object as the walk meets it: a full object or a simple element of its parent.
struct Element {
    IAccessible *object;
    VARIANT id;

    LONG role() const
    {
        VARIANT role;
        VariantInit(&role);
        const HRESULT status = object->get_accRole(id, &role);
        const LONG result = SUCCEEDED(status) && role.vt == VT_I4 ? role.lVal : 0;
        VariantClear(&role);
        return result;
    }
    std::wstring name() const
    {
        return textOf([this](BSTR *text) { return object->get_accName(id, text); });
    }
    std::wstring defaultAction() const
    {
        return textOf([this](BSTR *text) { return object->get_accDefaultAction(id, text); });
    }
};

using Visitor = std::function<bool(const Element &, int depth)>;

IAccessible *clientOf(HWND window)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))))
        return nullptr;
    return object;
}

// A child window's object stands for the window as a whole, frame and all: its client area is what it shows.
// Wine's objects for whole windows tell no role at all, and have no children.
IAccessible *contentOf(IDispatch *child)
{
    IAccessible *object = nullptr;
    if (FAILED(child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void **>(&object))))
        return nullptr;
    const LONG role = Element{object, childId(CHILDID_SELF)}.role();
    HWND window = nullptr;
    if ((role != ROLE_SYSTEM_WINDOW && role != 0) || FAILED(WindowFromAccessibleObject(object, &window)) || !window)
        return object;
    object->Release();
    return clientOf(window);
}

// Visits `object` and everything below it, depth first, until the visitor says stop; says whether to go on.
bool walk(IAccessible *object, int depth, const Visitor &visit)
{
    if (!visit({object, childId(CHILDID_SELF)}, depth))
        return false;
    LONG count = 0;
    if (depth >= DeepestLevel || FAILED(object->get_accChildCount(&count)) || count <= 0)
        return true;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got)))
        return true;
    bool goOn = true;
    for (LONG index = 0; index < got; ++index) {
        VARIANT &child = children[size_t(index)];
        if (goOn && child.vt == VT_DISPATCH && child.pdispVal) {
            if (IAccessible *content = contentOf(child.pdispVal)) {
                goOn = walk(content, depth + 1, visit);
                content->Release();
            }
        } else if (goOn && child.vt == VT_I4) {
            goOn = visit({object, child}, depth + 1);
        }
        VariantClear(&child);
    }
    return goOn;
}

std::vector<HWND> windowsTitled(const wchar_t *title)
{
    std::vector<HWND> found;
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, title); window;
         window = FindWindowExW(nullptr, window, nullptr, title)) {
        if (IsWindowVisible(window))
            found.push_back(window);
    }
    return found;
}

void printElement(const Element &element, int depth)
{
    printLine(std::to_wstring(depth) + L"\t" + std::to_wstring(element.role()) + L"\t" + element.name() + L"\t" +
              element.defaultAction());
}

int printTree(HWND window)
{
    IAccessible *client = clientOf(window);
    if (!client)
        return 1;
    walk(client, 0, [](const Element &element, int depth) {
        printElement(element, depth);
        return true;
    });
    client->Release();
    return 0;
}

// As a screen reader hears of a focus change: the focus window's client area, by the event's own function.
int printFocused(HWND window)
{
    GUITHREADINFO thread{sizeof thread};
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) || !thread.hwndFocus)
        return 1;
    IAccessible *object = nullptr;
    VARIANT child;
    if (FAILED(AccessibleObjectFromEvent(thread.hwndFocus, DWORD(OBJID_CLIENT), CHILDID_SELF, &object, &child)))
        return 1;
    const Element element{object, child};
    printLine(std::to_wstring(element.role()) + L"\t" + element.name());
    object->Release();
    return 0;
}

int doDefault(HWND window, std::wstring_view name)
{
    IAccessible *client = clientOf(window);
    if (!client)
        return 1;
    int result = 4;
    walk(client, 0, [&](const Element &element, int) {
        if (element.name() != name)
            return true;
        result = SUCCEEDED(element.object->accDoDefaultAction(element.id)) ? 0 : 3;
        return false;
    });
    client->Release();
    return result;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring_view option = argc > 1 ? argv[1] : L"";
    const bool focused = option == L"--focused" && argc == 3;
    const bool doDefaultAction = option == L"--do-default" && argc == 4;
    if (!(argc == 2 && !option.starts_with(L"--")) && !focused && !doDefaultAction) {
        std::fputs("usage: accessible-tree [--focused] TITLE | --do-default TITLE NAME\n", stderr);
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int result = 1;
    for (HWND window : windowsTitled(doDefaultAction || focused ? argv[2] : argv[1])) {
        if (focused)
            result = printFocused(window);
        else if (doDefaultAction)
            result = doDefault(window, argv[3]);
        else
            result = printTree(window);
        if (result != 0)
            break;
    }
    CoUninitialize();
    return result;
}
