#include "CorpusJson.h"

#include <stdexcept>

namespace wv::test {

namespace {

class TJsonParser {
public:
  explicit TJsonParser(std::string_view text) : FText(text) {}

  TJson Document() {
    TJson value = Value();
    SkipSpace();
    if (FPos != FText.size())
      Fail();
    return value;
  }

private:
  [[noreturn]] void Fail() const {
    throw std::runtime_error("bad JSON at " + std::to_string(FPos));
  }
  void SkipSpace() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\n' ||
                                   FText[FPos] == '\r' || FText[FPos] == '\t'))
      ++FPos;
  }
  bool Take(char c) {
    SkipSpace();
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c))
      Fail();
  }
  unsigned Hex4() {
    if (FPos + 4 > FText.size())
      Fail();
    const unsigned value =
        static_cast<unsigned>(std::stoul(std::string(FText.substr(FPos, 4)), nullptr, 16));
    FPos += 4;
    return value;
  }
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (FPos < FText.size() && FText[FPos] != '"') {
      const char c = FText[FPos++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (FPos >= FText.size())
        Fail();
      const char e = FText[FPos++];
      switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'u': {
        unsigned code = Hex4();
        if (code >= 0xD800 && code < 0xDC00 && FText.substr(FPos, 2) == "\\u") {
          FPos += 2;
          code = 0x10000 + ((code - 0xD800) << 10) + (Hex4() - 0xDC00);
        }
        AppendUtf8(out, code);
        break;
      }
      default:
        out += e;
      }
    }
    Expect('"');
    return out;
  }
  TJson Value() {
    SkipSpace();
    if (FPos >= FText.size())
      Fail();
    TJson value;
    const char c = FText[FPos];
    if (c == '{') {
      value.Kind = TJson::jObject;
      ++FPos;
      if (!Take('}')) {
        do {
          value.Keys.push_back(String());
          Expect(':');
          value.Items.push_back(Value());
        } while (Take(','));
        Expect('}');
      }
    } else if (c == '[') {
      value.Kind = TJson::jArray;
      ++FPos;
      if (!Take(']')) {
        do
          value.Items.push_back(Value());
        while (Take(','));
        Expect(']');
      }
    } else if (c == '"') {
      value.Kind = TJson::jString;
      value.Text = String();
    } else {
      const std::size_t start = FPos;
      while (FPos < FText.size() &&
             std::string_view(",]} \n\r\t").find(FText[FPos]) == std::string_view::npos)
        ++FPos;
      value.Text = FText.substr(start, FPos - start);
      value.Kind = value.Text == "null"                            ? TJson::jNull
                   : value.Text == "true" || value.Text == "false" ? TJson::jBool
                                                                   : TJson::jNumber;
    }
    return value;
  }

  std::string_view FText;
  std::size_t FPos = 0;
};

} // namespace

const TJson* TJson::Find(std::string_view key) const {
  for (std::size_t i = 0; i < Keys.size(); ++i)
    if (Keys[i] == key)
      return &Items[i];
  return nullptr;
}

TJson ParseJson(std::string_view text) {
  return TJsonParser(text).Document();
}

} // namespace wv::test
