#include "windows/platform/AccessibleWindow.h"

#include "windows/platform/SystemLibrary.h"
#include "windows/platform/WideText.h"

#include <oleacc.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {
// oleacc and the COM libraries it answers through, loaded at the first question of a screen reader, not at
// start-up: most runs are asked none. The windows answer only once all of it is there.
struct Accessibility {
    decltype(CoInitializeEx) *startCom = systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    decltype(CoDisconnectObject) *disconnectObject =
        systemFunction<decltype(CoDisconnectObject)>(L"ole32.dll", "CoDisconnectObject");
    decltype(SysAllocStringLen) *allocateText =
        systemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    decltype(VariantInit) *emptyVariant = systemFunction<decltype(VariantInit)>(L"oleaut32.dll", "VariantInit");
    decltype(AccessibleObjectFromWindow) *objectFromWindow =
        systemFunction<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    decltype(CreateStdAccessibleObject) *standardObject =
        systemFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    decltype(LresultFromObject) *resultFromObject =
        systemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");

    bool complete() const
    {
        return startCom && disconnectObject && allocateText && emptyVariant && objectFromWindow && standardObject &&
               resultFromObject;
    }
};

const Accessibility &library()
{
    static const Accessibility loaded;
    return loaded;
}

// Screen readers get the objects through COM, which the thread needs from the first question on; where it
// was started already, this changes nothing.
void useCom() { [[maybe_unused]] static const HRESULT started = library().startCom(nullptr, COINIT_APARTMENTTHREADED); }

HRESULT giveText(std::u16string_view text, BSTR *result)
{
    *result = nullptr;
    if (text.empty())
        return S_FALSE;
    *result = library().allocateText(toWide(text).c_str(), UINT(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

VARIANT childVariant(LONG id)
{
    VARIANT variant;
    library().emptyVariant(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

// A child of a window's client area: a child window, or a part that the window paints.
struct Child {
    HWND window;
    std::optional<AccessiblePart> part;
    // Its place among the parts, for their default actions.
    std::size_t partIndex;
    RECT bounds;
};

// The child windows and the painted parts, in reading order: from the top down, and from the left on one line.
std::vector<Child> childrenOf(HWND window, const AccessibleParts &parts)
{
    std::vector<Child> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds;
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&bounds), 2);
        children.push_back({child, std::nullopt, 0, bounds});
    }
    const std::vector<AccessiblePart> painted = parts.accessibleParts();
    for (std::size_t index = 0; index < painted.size(); ++index)
        children.push_back({nullptr, painted[index], index, painted[index].bounds});
    std::stable_sort(children.begin(), children.end(), [](const Child &a, const Child &b) {
        return std::pair(a.bounds.top, a.bounds.left) < std::pair(b.bounds.top, b.bounds.left);
    });
    return children;
}
} // namespace

// The COM object: the system's own object for the window (oleacc's proxy), which answers everything but
// what this adds, the name or the painted parts. In a client area with painted parts, the child ids count
// the child windows and the parts together, in reading order, from 1.
class WindowAccessible final : public IAccessible, public IOleWindow {
public:
    WindowAccessible(IAccessible *standard, HWND window, std::optional<std::u16string> name, AccessibleParts *parts)
        : standard(standard), window(window), name(std::move(name)), parts(parts)
    {
    }

    void disconnect()
    {
        parts = nullptr;
        connected = false;
        library().disconnectObject(static_cast<IAccessible *>(this), 0);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
            *object = static_cast<IAccessible *>(this);
        else if (id == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IOleWindow, through which a client finds the window of an object.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *result) override
    {
        *result = window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return connected ? standard->get_accParent(parent) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (!connected || !parts)
            return connected ? standard->get_accChildCount(count) : RPC_E_DISCONNECTED;
        *count = LONG(childrenOf(window, *parts).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **child) override
    {
        *child = nullptr;
        return onChild(
            id, [&] { return standard->get_accChild(id, child); },
            [&](HWND childWindow) {
                return library().objectFromWindow(childWindow, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                                  reinterpret_cast<void **>(child));
            },
            [](const AccessiblePart &) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *result) override
    {
        *result = nullptr;
        if (connected && name && isSelf(id))
            return giveText(*name, result);
        return onChild(
            id, [&] { return standard->get_accName(id, result); },
            [&](HWND childWindow) { return ofWindow(childWindow, &IAccessible::get_accName, result); },
            [&](const AccessiblePart &part) { return giveText(part.facts.name, result); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *result) override
    {
        return onText(id, &IAccessible::get_accValue, result);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *result) override
    {
        return onText(id, &IAccessible::get_accDescription, result);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *result) override
    {
        return onChild(
            id, [&] { return standard->get_accRole(id, result); },
            [&](HWND childWindow) { return ofWindow(childWindow, &IAccessible::get_accRole, result); },
            [&](const AccessiblePart &part) {
                *result = childVariant(part.facts.role);
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *result) override
    {
        return onChild(
            id, [&] { return standard->get_accState(id, result); },
            [&](HWND childWindow) { return ofWindow(childWindow, &IAccessible::get_accState, result); },
            [&](const AccessiblePart &part) {
                LONG state = part.facts.role == ROLE_SYSTEM_LINK ? STATE_SYSTEM_LINKED : STATE_SYSTEM_READONLY;
                if (!part.visible)
                    state |= STATE_SYSTEM_INVISIBLE;
                *result = childVariant(state);
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *result) override
    {
        return onText(id, &IAccessible::get_accHelp, result);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT id, LONG *topic) override
    {
        *file = nullptr;
        return onChild(
            id, [&] { return standard->get_accHelpTopic(file, id, topic); }, [](HWND) { return S_FALSE; },
            [](const AccessiblePart &) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *result) override
    {
        return onText(id, &IAccessible::get_accKeyboardShortcut, result);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *result) override
    {
        return connected ? standard->get_accFocus(result) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *result) override
    {
        return connected ? standard->get_accSelection(result) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *result) override
    {
        *result = nullptr;
        return onChild(
            id, [&] { return standard->get_accDefaultAction(id, result); },
            [&](HWND childWindow) { return ofWindow(childWindow, &IAccessible::get_accDefaultAction, result); },
            [&](const AccessiblePart &part) { return giveText(part.facts.defaultAction, result); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override
    {
        return onChild(
            id, [&] { return standard->accSelect(flags, id); }, [](HWND) { return S_FALSE; },
            [](const AccessiblePart &) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT id) override
    {
        const auto give = [&](const RECT &box) {
            *left = box.left;
            *top = box.top;
            *width = box.right - box.left;
            *height = box.bottom - box.top;
            return S_OK;
        };
        return onChild(
            id, [&] { return standard->accLocation(left, top, width, height, id); },
            [&](HWND childWindow) {
                RECT frame;
                GetWindowRect(childWindow, &frame);
                return give(frame);
            },
            [&](const AccessiblePart &part) {
                RECT box = part.bounds;
                MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&box), 2);
                return give(box);
            });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        library().emptyVariant(end);
        if (!connected || !parts)
            return connected ? standard->accNavigate(direction, start, end) : RPC_E_DISCONNECTED;
        const LONG count = LONG(childrenOf(window, *parts).size());
        LONG target = 0;
        if (isSelf(start) && direction == NAVDIR_FIRSTCHILD)
            target = 1;
        else if (isSelf(start) && direction == NAVDIR_LASTCHILD)
            target = count;
        else if (isSelf(start))
            return standard->accNavigate(direction, start, end);
        else if (start.vt != VT_I4 || start.lVal < 1 || start.lVal > count)
            return E_INVALIDARG;
        else if (direction == NAVDIR_NEXT)
            target = start.lVal + 1;
        else if (direction == NAVDIR_PREVIOUS)
            target = start.lVal - 1;
        if (target < 1 || target > count)
            return S_FALSE;
        return childAt(target, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *result) override
    {
        library().emptyVariant(result);
        if (!connected || !parts)
            return connected ? standard->accHitTest(x, y, result) : RPC_E_DISCONNECTED;
        POINT point = {x, y};
        ScreenToClient(window, &point);
        if (ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE) == window) {
            const std::vector<Child> children = childrenOf(window, *parts);
            for (std::size_t index = children.size(); index-- > 0;) {
                const Child &child = children[index];
                if (child.part && child.part->visible && PtInRect(&child.bounds, point))
                    return childAt(LONG(index + 1), result);
            }
        }
        return standard->accHitTest(x, y, result);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        return onChild(
            id, [&] { return standard->accDoDefaultAction(id); },
            [&](HWND childWindow) {
                IAccessible *object = contentObject(childWindow);
                if (!object)
                    return E_FAIL;
                const HRESULT result = object->accDoDefaultAction(childVariant(CHILDID_SELF));
                object->Release();
                return result;
            },
            [&](const AccessiblePart &part, std::size_t partIndex) {
                if (part.facts.defaultAction.empty())
                    return DISP_E_MEMBERNOTFOUND;
                parts->startDefaultAction(partIndex);
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override
    {
        return connected ? standard->put_accValue(id, value) : RPC_E_DISCONNECTED;
    }

private:
    ~WindowAccessible() { standard->Release(); }

    static bool isSelf(const VARIANT &id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

    // Runs `self` for the object itself (and for every child of a window without painted parts, which the
    // system's object knows), `ofWindow` for a child window, `ofPart` for a painted part, given the part and
    // perhaps its place among the parts.
    template <class Self, class OfWindow, class OfPart>
    HRESULT onChild(const VARIANT &id, Self self, OfWindow ofWindow, OfPart ofPart) const
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        if (!parts || isSelf(id))
            return self();
        if (id.vt != VT_I4 || id.lVal < 1)
            return E_INVALIDARG;
        const std::vector<Child> children = childrenOf(window, *parts);
        const std::size_t index = std::size_t(id.lVal) - 1;
        if (index >= children.size())
            return E_INVALIDARG;
        const Child &child = children[index];
        if (!child.part)
            return ofWindow(child.window);
        if constexpr (std::is_invocable_v<OfPart, const AccessiblePart &, std::size_t>)
            return ofPart(*child.part, child.partIndex);
        else
            return ofPart(*child.part);
    }

    HRESULT onText(const VARIANT &id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *),
                   BSTR *result) const
    {
        *result = nullptr;
        return onChild(
            id, [&] { return (standard->*get)(id, result); },
            [&](HWND childWindow) { return ofWindow(childWindow, get, result); },
            [](const AccessiblePart &) { return S_FALSE; });
    }

    // What a child window shows is its client area: that object knows its name, role, state and action.
    static IAccessible *contentObject(HWND childWindow)
    {
        IAccessible *object = nullptr;
        if (FAILED(library().objectFromWindow(childWindow, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void **>(&object))))
            return nullptr;
        return object;
    }

    // Asks a child window's client area about itself.
    template <class Result>
    static HRESULT ofWindow(HWND childWindow, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, Result *),
                            Result *result)
    {
        IAccessible *object = contentObject(childWindow);
        if (!object)
            return E_FAIL;
        const HRESULT status = (object->*get)(childVariant(CHILDID_SELF), result);
        object->Release();
        return status;
    }

    // Child `id` as a navigation or hit test gives it: a child window as its object, a part by its id.
    HRESULT childAt(LONG id, VARIANT *result) const
    {
        const Child child = childrenOf(window, *parts)[std::size_t(id) - 1];
        if (child.part) {
            *result = childVariant(id);
            return S_OK;
        }
        IDispatch *object = nullptr;
        const HRESULT status = library().objectFromWindow(child.window, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                                          reinterpret_cast<void **>(&object));
        if (FAILED(status))
            return status;
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        return S_OK;
    }

    LONG references = 1;
    IAccessible *standard;
    HWND window;
    std::optional<std::u16string> name;
    AccessibleParts *parts;
    bool connected = true;
};

AccessibleWindow::AccessibleWindow(HWND window, std::u16string_view name) : window(window), name(name) {}

AccessibleWindow::AccessibleWindow(HWND window, AccessibleParts &parts) : window(window), parts(&parts) {}

AccessibleWindow::~AccessibleWindow()
{
    for (WindowAccessible *object : {client, frame}) {
        if (object) {
            object->disconnect();
            object->Release();
        }
    }
}

std::optional<LRESULT> AccessibleWindow::answer(WPARAM wParam, LPARAM lParam)
{
    WindowAccessible *object = objectFor(LONG(DWORD(lParam)));
    if (!object)
        return std::nullopt;
    return library().resultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(object));
}

// The client area always; the window as a whole, which its parent lists among its children, where it has
// a name of its own.
WindowAccessible *AccessibleWindow::objectFor(LONG objectId)
{
    WindowAccessible **made = objectId == OBJID_CLIENT ? &client : objectId == OBJID_WINDOW && name ? &frame : nullptr;
    if (!made || !library().complete())
        return nullptr;
    if (!*made) {
        useCom();
        IAccessible *standard = nullptr;
        if (FAILED(library().standardObject(window, objectId, __uuidof(IAccessible),
                                            reinterpret_cast<void **>(&standard))))
            return nullptr;
        *made = new WindowAccessible(standard, window, name, objectId == OBJID_CLIENT ? parts : nullptr);
    }
    return *made;
}

void AccessibleWindow::partNameChanged(std::size_t part) const
{
    const std::vector<Child> children = childrenOf(window, *parts);
    const auto found = std::find_if(children.begin(), children.end(),
                                    [part](const Child &child) { return child.part && child.partIndex == part; });
    if (found != children.end())
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, LONG(found - children.begin() + 1));
}
