#pragma once

#include <span>
#include <string_view>

// The form data of a window, as both programs build it: the window's own settings and its objects in
// creation order, each with its place and size at 96 dpi. Plain data, no toolkit's types: each program maps
// the kinds, fonts, colours and borders onto its own.
namespace forms {

enum class ItemKind {
    Label,  // text painted onto its parent
    Bevel,  // an etched line along its top edge
    Image,  // a picture at its top-left corner, clipped to its box
    Panel,  // a plain container with a background colour of its own
    Button, // a push button
    Custom, // an object of the program's own kind, made by the window's class
};

// The characters a face is meant for; the system picks a substitute of the same kind where it is missing.
enum class Charset { ShiftJis, Symbol };

// A font by its face name and its character height in pixels at 96 dpi (negative: the em height, internal
// leading excluded). Colour belongs to the object that draws.
struct Font {
    std::u16string_view name;
    int height;
    Charset charset;
    bool underline = false;

    bool operator==(const Font &) const = default;
};

namespace fonts {
// Written with full-width Ｍ, Ｓ, Ｐ, an ASCII space and katakana, as the system knows it.
inline constexpr Font FormFont = {u"ＭＳ Ｐゴシック", -12, Charset::ShiftJis};
inline constexpr Font TextFont = {u"MS UI Gothic", -12, Charset::ShiftJis};
inline constexpr Font LinkFont = {u"MS UI Gothic", -12, Charset::ShiftJis, true};
inline constexpr Font GlyphFont = {u"Webdings", -12, Charset::Symbol};
} // namespace fonts

// Colours by name: the system's, which follow the user's colour scheme, and fixed ones.
enum class NamedColour {
    WindowText,
    BtnFace,
    BtnHighlight,
    BtnShadow,
    Blue,
    Red,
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
    const Font *font = nullptr;
    // The font colour of labels, the background of panels.
    NamedColour colour = NamedColour::WindowText;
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

enum class BorderStyle {
    None,     // no frame and no title bar
    Single,   // a fixed thin frame with a title bar
    Dialog,   // a fixed dialog frame with a title bar
    Sizeable, // a frame the user resizes, with a title bar
};

// What the title bar shows besides the caption. The system menu brings the icon and the close box.
struct BorderIcons {
    bool systemMenu = false;
    bool minimize = false;
    bool maximize = false;
};

enum class Placement {
    ScreenCentre, // centred on the primary screen by its outer frame, when first shown
    Designed,     // the outer frame's top-left corner at `left`, `top`
};

struct FormTable {
    std::u16string_view name;
    std::u16string_view caption = {};
    // The client area's size, or the outer frame's when `outerSize` is set, at 96 dpi.
    int width;
    int height;
    bool outerSize = false;
    BorderStyle borderStyle = BorderStyle::Sizeable;
    BorderIcons borderIcons = {};
    Placement placement = Placement::Designed;
    int left = 0;
    int top = 0;
    Font font = fonts::FormFont;
    std::span<const FormRow> items = {};
};

// The one-line labels that size themselves were designed as wide as their texts in their fonts: the measure
// of how wide a font draws.
constexpr bool isWidthReference(const FormRow &row)
{
    return row.kind == ItemKind::Label && row.autoSize && !row.wordWrap && !row.text.empty();
}

// The row named `name`; throws where the table has none.
const FormRow &rowNamed(const FormTable &table, std::u16string_view name);

struct Extent {
    int width;
    int height;
};
// How far the visible objects on the client area reach to the right and down, at 96 dpi.
Extent extentOfVisibleObjects(const FormTable &table);

} // namespace forms
