#include "NarrowPath.h"

#include "WideText.h"

#include <windows.h>

namespace wv {

namespace {

// The text in the ANSI code page; false when it has letters the code page lacks.
bool ToAnsi(const std::wstring& text, std::string& ansi) {
  // A process whose ANSI code page is UTF-8 (a manifest or the system's option) reads every
  // name as it is; best-fit and lost-letter reporting do not apply to UTF-8.
  if (GetACP() == CP_UTF8) {
    ansi = Utf8FromWide(text);
    return true;
  }
  BOOL lost = FALSE;
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0,
                                        nullptr, &lost);
  if (bytes <= 0)
    return false;
  ansi.assign(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, ansi.data(), bytes, nullptr,
                      &lost);
  ansi.resize(static_cast<std::size_t>(bytes - 1));
  return !lost;
}

} // namespace

std::string NarrowPath(const std::wstring& path) {
  std::string ansi;
  if (ToAnsi(path, ansi))
    return ansi;
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0)
    return ansi;
  std::wstring shortPath(size, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  if (length == 0 || length >= size)
    return ansi;
  shortPath.resize(length);
  std::string shortAnsi;
  return ToAnsi(shortPath, shortAnsi) ? shortAnsi : ansi;
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

} // namespace wv
