#include "windows/platform/ShellOpen.h"

#include "windows/platform/WideText.h"

#include <shellapi.h>

void shellOpen(std::u16string_view name) { ShellExecuteW(nullptr, L"open", toWide(name).c_str(), L"", L"", SW_SHOW); }
