#pragma once

// The form data holds places, sizes and font heights at 96 dpi. The program declares itself aware of the
// system's density, so that text stays sharp instead of being stretched as a bitmap, and scales every
// length by the density over 96: the form font's em height then measures 12 pixels times that ratio, the
// proportion the windows are drawn for. At 96 dpi nothing is scaled, so the layout is exact to the pixel,
// whatever line height the installed fonts give.
int scaledLength(int length);
