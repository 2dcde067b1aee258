#pragma once

#include "rules/forms/FormTable.h"

#include <QFont>

// Maps the Windows font names that the windows ask for onto a font that covers Japanese here: the first
// stand-in installed, by its family name, the same whatever the locale says.
void registerFontSubstitutions();

// Makes the stand-in for "MS UI Gothic" at 12 pixels, the font Windows shows message boxes in, the font of
// every window that names none of its own: the message boxes then look the same in every locale, where
// Qt's default font would be whichever face fontconfig prefers for the locale's language. Call it after
// registerFontSubstitutions().
void useWindowsMessageFont();

// The stand-in for the font Windows draws window captions in, at its height.
QFont captionFont();

// A font of the form data, its height at 96 dpi given in points.
QFont toQFont(const forms::Font &font);

// The font condensed where the font obtained for it draws the texts of the form data wider than designed
// (forms::FontCondensing), so that they keep the widths the windows were laid out for; other fonts come
// back as they are.
QFont withWindowsProportions(const QFont &font);
