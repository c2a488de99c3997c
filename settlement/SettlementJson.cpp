#include "SettlementJson.h"

namespace wv {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\f':
      out += "\\f";
      break;
    case '\r':
      out += "\\r";
      break;
    default:
      // A raw control character makes the document invalid JSON, which the server refuses.
      if (static_cast<unsigned char>(c) < 0x20) {
        out += "\\u00";
        out += Hex[c >> 4];
        out += Hex[c & 0xF];
      } else {
        out += c;
      }
    }
  }
  out += '"';
}

void TJsonArrayWriter::AddObject(const TJsonMembers& members) {
  FText += FText.empty() ? "[{" : ",{";
  bool first = true;
  for (const auto& [key, value] : members) {
    if (!first)
      FText += ',';
    first = false;
    AppendJsonString(FText, key);
    FText += ':';
    AppendJsonString(FText, value);
  }
  FText += '}';
}

} // namespace wv
