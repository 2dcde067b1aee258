/*
 * Forwards to showMessageBox(), where an icon of 0 adds nothing to MB_OK.
 */
#include "windows/platform/Notice.h"

#include "windows/platform/MessageBox.h"

void showNotice(std::u16string_view text) { showMessageBox(text, 0); }
