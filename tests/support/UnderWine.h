#pragma once

// Whether the test runs under Wine rather than on Windows itself: Wine's stand-ins for the
// Windows fonts (Tahoma, its bold, the bitmap MS Sans Serif) do not measure or draw like them.
#ifdef _WIN32
#include <windows.h>

inline bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#else
inline bool UnderWine()
{
    return false;
}
#endif
