#include "wbZIPNames.h"

#include "AsciiCase.h"
#include "wbUTF8.h"

#include <algorithm>

namespace wv {

std::string CheckZIPEntryName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!name.empty() && name.front() == '/')
    name.erase(0, 1);
  return name;
}

std::string NormalizeZIPLookupName(std::string name) {
  constexpr std::string_view up = "/../";
  for (;;) {
    const std::size_t at = name.find(up);
    if (at == std::string::npos || at == 0)
      break;
    const std::size_t slash = name.rfind('/', at - 1);
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    name.erase(from, at + up.size() - from);
  }
  if (!name.empty() && name.front() == '/')
    name.erase(0, 1);
  return name;
}

bool SameZIPEntryName(std::string_view a, std::string_view b) noexcept {
  return SameAsciiIgnoringCase(a, b);
}

std::string DecodeZIPEntryName(std::string_view name) {
  if (IsValidUtf8(name))
    return std::string(name);
  std::string text;
  text.reserve(name.size() * 2);
  for (const char c : name)
    AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

} // namespace wv
