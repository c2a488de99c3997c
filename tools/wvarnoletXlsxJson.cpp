#include "wvarnoletXlsxJson.h"

#include <cstdio>

namespace wv {

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  std::size_t plain = 0; // start of the run of characters that need no escape
  auto escape = [&](std::size_t at, std::string_view replacement) {
    json.append(text.substr(plain, at - plain)).append(replacement);
    plain = at + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
    case '"':
      escape(i, "\\\"");
      break;
    case '\\':
      escape(i, "\\\\");
      break;
    case '\b':
      escape(i, "\\b");
      break;
    case '\f':
      escape(i, "\\f");
      break;
    case '\n':
      escape(i, "\\n");
      break;
    case '\r':
      escape(i, "\\r");
      break;
    case '\t':
      escape(i, "\\t");
      break;
    default:
      if (c < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        escape(i, escaped);
      }
    }
  }
  json.append(text.substr(plain)).append(1, '"');
}

} // namespace wv
