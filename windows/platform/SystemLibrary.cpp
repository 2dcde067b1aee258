#include "windows/platform/SystemLibrary.h"

FARPROC systemFunctionAddress(const wchar_t *library, const char *name)
{
    // The system's folder alone: a DLL of that name beside the program or in the current folder (the sound
    // folder, which users fill) is never loaded in its place.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? GetProcAddress(module, name) : nullptr;
}
