#include "SettlementJson.h"

#include <utility>

namespace wv {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0; // start of the run of characters that need no escape
  const auto escape = [&](std::size_t at, std::string_view replacement) {
    out.append(text.substr(plain, at - plain)).append(replacement);
    plain = at + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Nearly every character is written as it is: one test passes it on.
    if (c >= 0x20 && c != '"' && c != '\\')
      continue;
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
    case '\t':
      escape(i, "\\t");
      break;
    case '\n':
      escape(i, "\\n");
      break;
    case '\f':
      escape(i, "\\f");
      break;
    case '\r':
      escape(i, "\\r");
      break;
    default:
      // A raw control character makes the document invalid JSON, which the server refuses.
      if (c < 0x20) {
        const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
        escape(i, std::string_view(escaped, sizeof escaped));
      }
    }
  }
  out.append(text.substr(plain)).append(1, '"');
}

void TJsonArrayWriter::AddObject(const TJsonMembers& members) {
  BeginObject();
  for (const auto& [key, value] : members)
    AddMember(key, value);
  EndObject();
}

void TJsonArrayWriter::AddMember(std::string_view key, std::string_view value) {
  if (!FFirstMember)
    FText += ',';
  FFirstMember = false;
  AppendJsonString(FText, key);
  FText += ':';
  AppendJsonString(FText, value);
}

std::string TJsonArrayWriter::TakeText() {
  if (FObjects == 0)
    FText += '[';
  FText += ']';
  FObjects = 0;
  return std::exchange(FText, std::string());
}

} // namespace wv
