#pragma once

// Maps the Windows font names that the windows ask for onto fonts that cover Japanese here.
void registerFontSubstitutions();
