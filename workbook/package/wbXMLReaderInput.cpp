// The input side of the XML reader: choosing the decoding from the first bytes, decoding
// UTF-16 into UTF-8, the character limit, and errors with the line and position they occur at.

#include "wbErrors.h"
#include "wbUTF8.h"
#include "wbXMLCharClasses.h"
#include "wbXMLReader.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace wv {

namespace {

bool StartsWith(std::string_view bytes, std::initializer_list<unsigned char> mark) noexcept {
  if (bytes.size() < mark.size())
    return false;
  std::size_t i = 0;
  for (const unsigned char b : mark)
    if (static_cast<unsigned char>(bytes[i++]) != b)
      return false;
  return true;
}

// A character as the messages show it: itself, "." for the character 0, U+FFFD for what
// cannot stand in UTF-8 text.
std::string CharText(char32_t code) {
  if (code == 0)
    return ".";
  std::string text;
  AppendUtf8(text, (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code);
  return text;
}

std::string HexText(char32_t code) {
  constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (int shift = code > 0xFFFFFF ? 28
                   : code > 0xFFFF ? 20
                   : code > 0xFF   ? 12
                                   : 4;
       shift >= 0; shift -= 4)
    hex += digits[(code >> shift) & 0xF];
  return "0x" + hex;
}

template <class E> [[noreturn]] void ThrowAt(const std::string& message, int line, int position) {
  throw E((message.empty() ? std::string("An XML error has occurred.") : message) + " Line " +
              std::to_string(line) + ", position " + std::to_string(position),
          line, position);
}

} // namespace

TwbXmlReader::~TwbXmlReader() = default;

void TwbXmlReader::StartDocument() {
  OpenInput();
  // Four-byte encodings and the big-endian byte-order mark are refused.
  for (const auto mark : {std::initializer_list<unsigned char>{0x00, 0x00, 0x00, 0x3C},
                          {0x00, 0x00, 0x3C, 0x00},
                          {0x00, 0x00, 0xFE, 0xFF},
                          {0x00, 0x00, 0xFF, 0xFE},
                          {0x3C, 0x00, 0x00, 0x00},
                          {0x00, 0x3C, 0x00, 0x00},
                          {0xFF, 0xFE, 0x00, 0x00},
                          {0xFE, 0xFF}})
    if (StartsWith(FRaw, mark))
      throw EwbException("Not implemented");
  if (StartsWith(FRaw, {0x4C, 0x6F, 0xA7, 0x94}))
    throw EwbException("UnknownEncoding: ebcdic");

  if (FStreaming && (StartsWith(FRaw, {0xFF, 0xFE}) || StartsWith(FRaw, {0x3C, 0x00}) ||
                     StartsWith(FRaw, {0x00, 0x3C})))
    ReadWholeInput();
  if (StartsWith(FRaw, {0xEF, 0xBB, 0xBF})) {
    FBomLength = 3;
  } else if (StartsWith(FRaw, {0xFF, 0xFE})) {
    FBomLength = 2;
    DecodeUtf16(FRaw.substr(2), false);
  } else if (StartsWith(FRaw, {0x3C, 0x00})) {
    DecodeUtf16(FRaw, false);
  } else if (StartsWith(FRaw, {0x00, 0x3C})) {
    DecodeUtf16(FRaw, true);
  }
  if (FStreaming) {
    std::memmove(FWindow.get(), FWindow.get() + FBomLength, FText.size() - FBomLength);
    FText = std::string_view(FWindow.get(), FText.size() - FBomLength);
    ScanNewBytes(0);
    return;
  }
  if (!FUtf16)
    FText = FRaw.substr(FBomLength);
  ComputeCharacterLimit();
}

void TwbXmlReader::DecodeUtf16(std::string_view bytes, bool bigEndian) {
  FUtf16 = true;
  FDecoded.clear();
  FDecoded.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t code = unit(i);
    if (code >= 0xD800 && code <= 0xDFFF) {
      const bool paired =
          code <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF;
      if (!paired)
        break;
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    }
    AppendUtf8(FDecoded, code);
  }
  if (i < bytes.size())
    FDecodeErrorAt = FDecoded.size();
  FText = FDecoded;
}

void TwbXmlReader::SwitchToUtf8() {
  // The declaration is ASCII, two bytes a character in UTF-16: the rest of the input
  // follows it in the raw bytes and is read from there as UTF-8.
  const std::size_t rawRest = FBomLength + 2 * FPos;
  std::string text(FText.substr(0, FPos));
  if (rawRest < FRaw.size())
    text.append(FRaw.substr(rawRest));
  FDecoded = std::move(text);
  FText = FDecoded;
  FUtf16 = false;
  FDecodeErrorAt = std::string::npos;
  ComputeCharacterLimit();
}

void TwbXmlReader::ComputeCharacterLimit() noexcept {
  FLimitOffset = std::string::npos;
  FCharacters = 0;
  CountCharacters(0);
}

// A character starts at the document's first byte and at every byte that does not continue
// a UTF-8 sequence. The limit's line and position are taken while its byte is at hand.
void TwbXmlReader::CountCharacters(std::size_t from) noexcept {
  const std::int64_t limit = FSettings.MaxCharactersInDocument;
  if (limit <= 0 || FLimitOffset != std::string::npos)
    return;
  for (std::size_t i = from; i < FText.size(); ++i) {
    if (FBase + i != 0 && (static_cast<unsigned char>(FText[i]) & 0xC0) == 0x80)
      continue;
    if (++FCharacters > limit) {
      FLimitOffset = FBase + i;
      LineAndPosition(i, FLimitLine, FLimitPosition);
      return;
    }
  }
}

void TwbXmlReader::FailCharacterLimit() const {
  ThrowAt<EwbXmlException>(
      "The input document has exceeded a limit set by MaxCharactersInDocument.", FLimitLine,
      FLimitPosition);
}

int TwbXmlReader::GetProgress() const noexcept {
  if (FState == TwbXmlReadState::Initial)
    return 0;
  if (FState == TwbXmlReadState::EndOfFile)
    return 100;
  // Over a source, the input consumed: the window runs ahead of the reader by its size only.
  if (FStreaming)
    return FSource->Progress();
  if (FText.empty())
    return 100;
  return static_cast<int>(FPos * 100 / FText.size());
}

char32_t TwbXmlReader::DecodeAt(std::size_t& pos) const {
  const char32_t code = DecodeUtf8(FText, pos);
  if (code == Utf8Invalid)
    FailEncoding(pos);
  return code;
}

void TwbXmlReader::PassSpecialChar(std::size_t& pos) const {
  const auto byte = static_cast<unsigned char>(FText[pos]);
  if (byte < 0x20)
    FailInvalidChar(pos, byte);
  const std::size_t at = pos;
  const char32_t code = DecodeAt(pos);
  if (!IsXmlChar(code))
    FailInvalidChar(at, code);
}

char32_t TwbXmlReader::CodeAt(std::size_t offset) const noexcept {
  const char32_t code = DecodeUtf8(FText, offset);
  return code == Utf8Invalid ? 0xFFFD : code;
}

void TwbXmlReader::CountLines(std::string_view text, std::size_t from, std::size_t to, int& line,
                              int& position) noexcept {
  to = std::min(to, text.size());
  if (from >= to)
    return;
  // The usual run holds no line end: its characters (the bytes that do not continue a UTF-8
  // sequence) are counted in blocks small enough for byte-wide sums, which vectorise well.
  const std::string_view run = text.substr(from, to - from);
  if (run.find('\n') == std::string_view::npos && run.find('\r') == std::string_view::npos) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(run.data());
    std::size_t characters = 0;
    for (std::size_t left = run.size(); left > 0;) {
      const std::size_t block = std::min<std::size_t>(left, 255);
      unsigned char sum = 0;
      for (std::size_t i = 0; i < block; ++i)
        sum += (bytes[i] & 0xC0) != 0x80;
      characters += sum;
      bytes += block;
      left -= block;
    }
    position += static_cast<int>(characters);
    return;
  }
  for (std::size_t i = from; i < to; ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      position = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\r') {
      ++position;
    }
  }
}

void TwbXmlReader::LineAndPosition(std::size_t offset, int& line, int& position) const noexcept {
  line = FBaseLine;
  position = FBasePosition;
  CountLines(FText, 0, offset, line, position);
  line += FSettings.LineNumberOffset;
  position += FSettings.LinePositionOffset;
}

void TwbXmlReader::OpenElementPosition(const TwbOpenElement& open, int& line,
                                       int& position) const noexcept {
  if (open.Offset >= FBase) {
    LineAndPosition(open.Offset - FBase, line, position);
    return;
  }
  line = open.Line + FSettings.LineNumberOffset;
  position = open.Position + FSettings.LinePositionOffset;
}

std::string TwbXmlReader::Quote(std::string_view text) {
  // Built by appending: GCC 12 at -O3 warns falsely on "'" + std::string(...) chains.
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

void TwbXmlReader::Fail(std::size_t offset, const std::string& message) const {
  int line;
  int position;
  LineAndPosition(offset, line, position);
  ThrowAt<EwbXmlException>(message, line, position);
}

void TwbXmlReader::FailNestingLimit(std::size_t offset) const {
  int line;
  int position;
  LineAndPosition(offset, line, position);
  ThrowAt<EwbXmlNestingLimitException>("Elements are nested more than " + std::to_string(MaxDepth) +
                                           " levels deep.",
                                       line, position);
}

void TwbXmlReader::FailAtEnd(const std::string& message) const {
  if (FDecodeErrorAt != std::string::npos)
    FailEncoding(FDecodeErrorAt);
  Fail(FText.size(), message);
}

void TwbXmlReader::FailEndOfInput() const {
  if (FElements.empty())
    FailAtEnd("Unexpected end of file has occurred.");
  std::string names;
  for (auto it = FElements.rbegin(); it != FElements.rend(); ++it)
    names += (names.empty() ? "" : ", ") + std::string(OpenName(*it));
  FailAtEnd("Unexpected end of file has occurred. The following elements are not closed: " + names +
            ".");
}

void TwbXmlReader::FailInvalidChar(std::size_t offset, char32_t code) const {
  Fail(offset, "'" + CharText(code) + "', hexadecimal value " + HexText(code) +
                   ", is an invalid character.");
}

void TwbXmlReader::FailNameChar(std::size_t offset, bool first) const {
  if (offset >= FText.size())
    FailEndOfInput();
  const char32_t code = CodeAt(offset);
  if (first)
    Fail(offset, "Name cannot begin with the '" + CharText(code) +
                     "' character, hexadecimal value " + HexText(code) + ".");
  Fail(offset, "The '" + CharText(code) + "' character, hexadecimal value " + HexText(code) +
                   ", cannot be included in a name.");
}

void TwbXmlReader::FailUnexpectedToken(std::size_t offset, std::string_view expected) const {
  if (offset >= FText.size())
    FailEndOfInput();
  Fail(offset, "'" + CharText(CodeAt(offset)) + "' is an unexpected token. The expected token is " +
                   std::string(expected) + ".");
}

void TwbXmlReader::FailEncoding(std::size_t offset) const {
  Fail(offset, "Invalid character in the given encoding.");
}

} // namespace wv
