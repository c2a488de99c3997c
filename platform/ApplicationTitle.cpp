#include "ApplicationTitle.h"

#include <utility>

namespace wv {
namespace {
std::string& Title() {
  static std::string title;
  return title;
}

// Lower-cases ASCII letters and the Latin-1 letters of two-byte UTF-8 sequences; other
// characters keep their case.
std::string LowerCased(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) // À..Þ without ×
        out[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return out;
}

std::size_t FirstCharacterLength(const std::string& text) {
  if (text.empty())
    return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return n < text.size() ? n : text.size();
}
} // namespace

std::string ApplicationTitleFromPath(const std::string& executablePath) {
  // Both separators end a folder name, so a Windows path reads the same everywhere.
  const std::size_t slash = executablePath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  const std::size_t first = FirstCharacterLength(name);
  return name.substr(0, first) + LowerCased(name.substr(first));
}

const std::string& ApplicationTitle() {
  return Title();
}

void SetApplicationTitle(std::string title) {
  Title() = std::move(title);
}

} // namespace wv
