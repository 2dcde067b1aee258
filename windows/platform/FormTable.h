#pragma once

#include "windows/platform/Colour.h"
#include "windows/platform/Fonts.h"

#include <windows.h>

#include <span>
#include <string_view>

// The declarative form data of a window: the window's own settings and its objects in creation order,
// each with its place and size at 96 dpi.
enum class ItemKind {
    Label,  // text painted onto its parent, no window of its own
    Bevel,  // an etched line along its top edge, painted onto its parent
    Image,  // a picture at its top-left corner, clipped to its box, painted onto its parent
    Panel,  // a plain container window with a background colour of its own
    Button, // a push button
    Custom, // an object of the program's own kind, made by the form (Form::createCustom)
};

struct FormRow {
    std::u16string_view name;
    ItemKind kind;
    // The name of the parent object; empty for the window's client area.
    std::u16string_view parent = {};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::u16string_view text = {};
    // The object's own font; null for the form's.
    const FontSettings *font = nullptr;
    // The font colour of labels, the background of panels.
    Colour colour = colours::WindowText;
    // Position among the tab stops of its parent, counted from 0; -1 for an object that takes no focus.
    int tabOrder = -1;
    bool visible = true;
    // Labels.
    bool transparent = false;
    bool autoSize = true;
    bool wordWrap = false;
    // Buttons: pressed by Enter, pressed by Esc, and the modal result a press gives the window.
    bool isDefault = false;
    bool isCancel = false;
    int modalResult = 0;
};

enum class Placement {
    ScreenCentre, // centred on the primary screen by its outer frame, when first shown
    Designed,     // the outer frame's top-left corner at `left`, `top`
};

struct FormTable {
    std::u16string_view caption = {};
    // The client area's size, or the outer frame's when `outerSize` is set, at 96 dpi.
    int width;
    int height;
    bool outerSize = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    Placement placement = Placement::Designed;
    int left = 0;
    int top = 0;
    FontSettings font = fonts::FormFont;
    std::span<const FormRow> items = {};
};
