#include "windows/toolkit/Form.h"

#include "windows/platform/ActiveMonitor.h"
#include "windows/platform/Application.h"
#include "windows/platform/ErrorBox.h"
#include "windows/platform/ScreenCentre.h"
#include "windows/platform/TaskWindows.h"
#include "windows/platform/WideText.h"
#include "windows/toolkit/Bevel.h"
#include "windows/toolkit/Button.h"
#include "windows/toolkit/ClientSize.h"
#include "windows/toolkit/FormMetrics.h"
#include "windows/toolkit/Image.h"
#include "windows/toolkit/Label.h"
#include "windows/toolkit/Panel.h"
#include "windows/toolkit/TextCondensing.h"

#include <algorithm>
#include <utility>

namespace {
constexpr wchar_t ClassName[] = L"OrvandelForm";
// Ids of the objects count from here, clear of IDOK and IDCANCEL, which the dialog manager sends for
// Enter and Esc.
constexpr int FirstObjectId = 100;

const wchar_t *formClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        // Room for the dialog manager's own data.
        windowClass.cbWndExtra = DLGWINDOWEXTRA;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered ? ClassName : nullptr;
}

// The window styles of a border style and the icons of its title bar.
struct WindowStyles {
    DWORD style;
    DWORD exStyle;
};

WindowStyles borderStyles(forms::BorderStyle border)
{
    switch (border) {
    case forms::BorderStyle::None:
        return {WS_POPUP, 0};
    case forms::BorderStyle::Single:
        return {WS_POPUP | WS_CAPTION, 0};
    case forms::BorderStyle::Dialog:
        return {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    case forms::BorderStyle::Sizeable:
        return {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0};
    }
    return {WS_POPUP, 0};
}

WindowStyles windowStyles(const forms::FormTable &table)
{
    WindowStyles styles = borderStyles(table.borderStyle);
    // The children paint themselves; the form leaves their areas alone.
    styles.style |= WS_CLIPCHILDREN;
    styles.exStyle |= WS_EX_CONTROLPARENT;
    if (table.borderIcons.systemMenu)
        styles.style |= WS_SYSMENU;
    if (table.borderIcons.minimize)
        styles.style |= WS_MINIMIZEBOX;
    if (table.borderIcons.maximize)
        styles.style |= WS_MAXIMIZEBOX;
    return styles;
}

DWORD buttonStyle(const forms::FormRow &item)
{
    return (item.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (item.tabOrder >= 0 ? WS_TABSTOP : 0);
}
} // namespace

RECT scaledBounds(const forms::FormRow &item)
{
    const int left = scaledLength(item.left);
    const int top = scaledLength(item.top);
    return {left, top, left + scaledLength(item.width), top + scaledLength(item.height)};
}

Form::~Form()
{
    Application::formDestroyed(this);
    while (!objects.empty())
        objects.pop_back();
    if (window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

void Form::build(const forms::FormTable &formTable)
{
    table = &formTable;
    createWindow();
    host = std::make_unique<ControlHost>(window);
    TextCondensing::addReferences(*table);
    int id = FirstObjectId;
    for (const forms::FormRow &item : table->items)
        createObject(item, id++);
    arrangeTabOrder();
    Application::formCreated(this);
}

SIZE scaledExtentOfVisibleObjects(const forms::FormTable &table)
{
    SIZE extent = {0, 0};
    for (const forms::FormRow &item : table.items) {
        if (!item.visible || !item.parent.empty())
            continue;
        const RECT bounds = scaledBounds(item);
        extent.cx = std::max(extent.cx, bounds.right);
        extent.cy = std::max(extent.cy, bounds.bottom);
    }
    return extent;
}

// The outer size scales with the objects, so that the window keeps its proportions at any density.
void Form::createWindow()
{
    const WindowStyles styles = windowStyles(*table);
    RECT frame = {0, 0, scaledLength(table->width), scaledLength(table->height)};
    if (!table->outerSize)
        AdjustWindowRectEx(&frame, styles.style, FALSE, styles.exStyle);
    window = CreateWindowExW(styles.exStyle, formClass(windowProc), toWide(table->caption).c_str(), styles.style,
                             table->left, table->top, frame.right - frame.left, frame.bottom - frame.top,
                             Application::window(), nullptr, GetModuleHandleW(nullptr), this);
    fitClientArea();
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(table->font)), FALSE);
}

// The frame the system drew may be thicker than the form data allows for: a client size of the form data
// is kept exactly, and an outer size grows where its client area would not hold the visible objects.
void Form::fitClientArea()
{
    if (!table->outerSize) {
        setClientSize(window, {scaledLength(table->width), scaledLength(table->height)});
        return;
    }
    const SIZE client = clientSize(window);
    const SIZE extent = scaledExtentOfVisibleObjects(*table);
    setClientSize(window, {std::max(client.cx, extent.cx), std::max(client.cy, extent.cy)});
}

ObjectPlace Form::placeOf(const forms::FormRow &item, int id) const
{
    const FontSettings &font = item.font ? *item.font : table->font;
    if (item.parent.empty())
        return {window, *host, scaledBounds(item), id, font};
    Panel &panel = object<Panel>(item.parent);
    return {panel.handle(), panel.host(), scaledBounds(item), id, font};
}

Label::Style labelStyle(const forms::FormRow &item, const FontSettings &font)
{
    return {font, colourOf(item.colour), item.transparent, item.autoSize, item.wordWrap};
}

void Form::createObject(const forms::FormRow &item, int id)
{
    const ObjectPlace place = placeOf(item, id);
    std::unique_ptr<FormObject> made;
    switch (item.kind) {
    case forms::ItemKind::Label:
        made = std::make_unique<Label>(item.name, place.host, place.bounds, item.text, labelStyle(item, place.font));
        break;
    case forms::ItemKind::Bevel:
        made = std::make_unique<Bevel>(item.name, place.host, place.bounds);
        break;
    case forms::ItemKind::Image:
        made = std::make_unique<Image>(item.name, place.host, place.bounds, Picture());
        break;
    case forms::ItemKind::Panel:
        made = std::make_unique<Panel>(item.name, place.parent, place.bounds, colourOf(item.colour), id);
        break;
    case forms::ItemKind::Button:
        made = std::make_unique<Button>(
            item.name, createChild(L"BUTTON", item.text, buttonStyle(item), 0, place.bounds, place.parent, id),
            Button::Role{item.isCancel, item.modalResult}, [this](int result) { ModalResult = result; });
        break;
    case forms::ItemKind::Custom:
        made = createCustom(item, place);
        if (!made)
            throw std::logic_error("the form made no object for a row of its form data");
        break;
    }
    if (auto *windowed = dynamic_cast<WindowedControl *>(made.get())) {
        SendMessageW(windowed->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(place.font)), FALSE);
        if (item.visible)
            ShowWindow(windowed->handle(), SW_SHOWNA);
        if (item.isDefault)
            SendMessageW(window, DM_SETDEFID, id, 0);
    } else if (auto *graphic = dynamic_cast<GraphicControl *>(made.get())) {
        graphic->setVisible(item.visible);
    }
    objects.push_back(std::move(made));
}

std::unique_ptr<FormObject> Form::createCustom(const forms::FormRow &, const ObjectPlace &)
{
    throw std::logic_error("the form data names an object of the form's own kind, which the form does not make");
}

// The dialog manager takes the tab stops in the order of the children's stacking. A child window is
// stacked below those made before it, so where the tab order is the order of making, the stacking is right
// already, and restacking would be a few requests to the window server for each stop.
void Form::arrangeTabOrder()
{
    std::vector<std::pair<int, HWND>> stops;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const forms::FormRow &item = table->items[index];
        if (auto *windowed = dynamic_cast<WindowedControl *>(objects[index].get()); windowed && item.tabOrder >= 0)
            stops.emplace_back(item.tabOrder, windowed->handle());
    }
    const auto byTabOrder = [](const auto &a, const auto &b) { return a.first < b.first; };
    if (std::is_sorted(stops.begin(), stops.end(), byTabOrder))
        return;
    std::stable_sort(stops.begin(), stops.end(), byTabOrder);
    HWND previous = HWND_TOP;
    for (const auto &[order, child] : stops) {
        SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = child;
    }
}

void Form::placeForFirstShowing()
{
    if (table->placement == forms::Placement::ScreenCentre)
        centreOnScreen(window);
}

void Form::show() { showFrom(GetActiveWindow()); }

void Form::showFrom(HWND active)
{
    if (!std::exchange(shownBefore, true))
        placeForFirstShowing();
    // A window at its designed place opens where the user is, on a desktop of several monitors.
    if (table->placement == forms::Placement::Designed)
        moveToMonitorOf(window, active);
    ShowWindow(window, SW_SHOW);
}

int Form::ShowModal()
{
    HWND activeBefore = GetActiveWindow();
    ModalResult = 0;
    modal = true;
    {
        DisabledTaskWindows others(window, nullptr);
        showFrom(activeBefore);
        SetActiveWindow(window);
        MSG message;
        while (ModalResult == 0) {
            if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
                // The program is ending: the main loop must see the quit message too.
                PostQuitMessage(0);
                ModalResult = 2;
                break;
            }
            Application::dispatch(message);
        }
    }
    modal = false;
    ShowWindow(window, SW_HIDE);
    if (activeBefore && IsWindow(activeBefore))
        SetActiveWindow(activeBefore);
    return ModalResult;
}

void Form::close()
{
    if (modal) {
        ModalResult = 2;
        return;
    }
    ShowWindow(window, SW_HIDE);
    if (Application::mainForm() == this)
        Application::terminate();
}

void Form::command(int id, int code, HWND control)
{
    for (const auto &owned : objects) {
        auto *windowed = dynamic_cast<WindowedControl *>(owned.get());
        if (!windowed)
            continue;
        auto *button = dynamic_cast<Button *>(windowed);
        // Esc comes as IDCANCEL from the dialog manager and presses the cancel button, if there is one.
        if (id == IDCANCEL && button && button->isCancel() && IsWindowEnabled(button->handle())) {
            button->click();
            return;
        }
        if (windowed->handle() == control || (!control && windowed->id() == id)) {
            windowed->command(code);
            return;
        }
    }
}

LRESULT CALLBACK Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *form = reinterpret_cast<Form *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || !form->host)
        return DefDlgProcW(window, message, wParam, lParam);
    // The handlers report their own errors; this is the last stop before the system's dispatch, which
    // cannot carry an exception.
    LRESULT result = 0;
    runHandler([&] { result = form->windowMessage(message, wParam, lParam); });
    return result;
}

LRESULT Form::windowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto result = handleMessage(message, wParam, lParam))
        return *result;
    if (const auto result = host->handle(message, wParam, lParam))
        return *result;
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_ACTIVATE: {
        const LRESULT result = DefDlgProcW(window, message, wParam, lParam);
        // The first tab stop takes the focus when the window is first activated.
        if (LOWORD(wParam) != WA_INACTIVE && !std::exchange(activatedBefore, true)) {
            if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE))
                SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
        }
        return result;
    }
    default:
        return DefDlgProcW(window, message, wParam, lParam);
    }
}
