#pragma once

// The one place that includes Windows headers; only *_win.cpp files include this header.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After <windows.h>, which they rely on.
#include <sddl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <userenv.h>

#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt::platform {

// UTF-16 of UTF-8 text (malformed sequences become U+FFFD).
std::wstring widen(std::string_view utf8);

// UTF-16 of UTF-8 text for a call that takes a NUL-terminated string: fails, naming what, when
// the text holds a NUL character (the call would see only the part before it).
Expected<std::wstring> widenForCall(std::string_view utf8, std::string_view what);

// UTF-8 of UTF-16 text (unpaired surrogates become U+FFFD).
std::string narrow(std::wstring_view utf16);

// The system's message text for an error code, without the trailing line break, or
// "error <code>" when the system has none.
std::string errorText(DWORD code);

// errorText(GetLastError()).
std::string lastErrorText();

}  // namespace vornalt::platform
