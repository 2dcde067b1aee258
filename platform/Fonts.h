#pragma once

class QFont;

// Maps the Windows font names that the windows ask for onto a font that covers Japanese here: the first
// stand-in installed, read from its own file, the same whatever the locale says.
void registerFontSubstitutions();

// The font condensed where its stand-in runs wider than the Windows font it replaces, so that texts
// keep the widths the windows were laid out for; other fonts come back as they are.
QFont withWindowsProportions(const QFont &font);
