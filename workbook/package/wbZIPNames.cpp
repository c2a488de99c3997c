#include "wbZIPNames.h"

#include "AsciiCase.h"
#include "wbUTF8.h"

#include <algorithm>
#include <vector>

namespace wv {

std::string CheckZIPEntryName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!name.empty() && name.front() == '/')
    name.erase(0, 1);
  return name;
}

std::string CollapseZIPParentFolders(std::string_view name) {
  // The folders kept so far, as the offsets in the result where each begins. A ".." folder
  // that has a "/" on both sides takes the folder before it away; when the kept text is the
  // empty folder before a leading "/", the rest stays as it is.
  std::string result;
  result.reserve(name.size());
  std::vector<std::size_t> starts;
  std::size_t from = 0;
  while (from <= name.size()) {
    const std::size_t slash = name.find('/', from);
    const std::string_view folder =
        name.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    const bool parent = folder == ".." && from > 0 && slash != std::string_view::npos;
    if (parent && result == "/") {
      result.append(name.substr(from));
      return result;
    }
    if (parent && !starts.empty()) {
      result.resize(starts.back());
      starts.pop_back();
    } else {
      starts.push_back(result.size());
      result.append(folder);
      if (slash != std::string_view::npos)
        result += '/';
    }
    if (slash == std::string_view::npos)
      break;
    from = slash + 1;
  }
  return result;
}

std::string NormalizeZIPLookupName(std::string name) {
  name = CollapseZIPParentFolders(name);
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
