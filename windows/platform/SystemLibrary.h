#pragma once

#include <windows.h>

// A function of one of Windows' own DLLs, loaded from the system's folder the first time it is asked for:
// for what a run needs late or not at all (a sound, a screen reader, the link), so that start-up does not
// load it. Nothing where the DLL or the function is missing.
FARPROC systemFunctionAddress(const wchar_t *library, const char *name);

// The same, typed: systemFunction<decltype(PlaySoundW)>(L"winmm.dll", "PlaySoundW").
template <class Function> Function *systemFunction(const wchar_t *library, const char *name)
{
    return reinterpret_cast<Function *>(reinterpret_cast<void *>(systemFunctionAddress(library, name)));
}
