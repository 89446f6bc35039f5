/*
 * Carries text between the program's UTF-8 strings and Windows' wide ones, with utf8ToUtf16 and
 * utf16ToUtf8 doing the decoding, and words Windows error codes in UTF-8.
 */
#include "platform/win_util.h"

#include "platform/utf16.h"

namespace vornalt::platform {

// widen and narrow copy unit by unit, which relies on both types having the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring widen(std::string_view utf8) {
  const std::u16string u16 = utf8ToUtf16(utf8);
  return std::wstring(u16.begin(), u16.end());
}

Expected<std::wstring> widenForCall(std::string_view utf8, std::string_view what) {
  if (utf8.find('\0') != std::string_view::npos) {
    return Error{std::string(what) + " contains a NUL character"};
  }
  return widen(utf8);
}

std::string narrow(std::wstring_view utf16) {
  return utf16ToUtf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string errorText(DWORD code) {
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
  // buffer, hence the cast; it must be released with LocalFree, after the copy.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (n == 0 || buffer == nullptr) return "error " + std::to_string(code);
  std::wstring text(buffer, n);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.pop_back();
  }
  return narrow(text);
}

std::string lastErrorText() {
  return errorText(GetLastError());
}

}  // namespace vornalt::platform
