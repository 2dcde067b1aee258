#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string_view>

// The preview button's face: its caption "4" in the glyph font draws the play triangle. Where that font is
// not installed the system would show a plain "4" in some other font; the button then keeps its caption but
// shows none, and a solid triangle pointing right is painted on its face after each painting of it.
class PlaySymbol {
public:
    PlaySymbol(HWND button, std::u16string_view glyphFont);

    // The button's custom-draw notifications, which reach its parent in WM_NOTIFY; nothing for others.
    std::optional<LRESULT> notified(const NMHDR &header) const;

private:
    HWND button;
    bool drawn;
};

// Whether a font of that face name is installed.
bool isFontInstalled(std::u16string_view face);
