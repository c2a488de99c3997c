// Comments, CDATA sections, processing instructions and the XML declaration.

#include "wbErrors.h"
#include "wbUTF8.h"
#include "wbXMLCharClasses.h"
#include "wbXMLReader.h"

namespace wv {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

constexpr const char* DeclarationSyntax = "Syntax for an XML declaration is invalid.";

} // namespace

std::string_view TwbXmlReader::ScanPlain(std::size_t& pos, std::string_view terminator,
                                         const char* what, bool checkComment) {
  const std::size_t size = FText.size();
  const std::size_t start = pos;
  for (;;) {
    pos = FindXmlClass(FText, pos, xccPlainStop);
    if (pos >= size)
      FailAtEnd(std::string("Unexpected end of file while parsing ") + what + " has occurred.");
    const char c = FText[pos];
    if (c == terminator.front() && FText.compare(pos, terminator.size(), terminator) == 0) {
      const std::string_view raw = FText.substr(start, pos - start);
      pos += terminator.size();
      return raw;
    }
    if (checkComment && c == '-' && pos + 1 < size && FText[pos + 1] == '-')
      Fail(pos, "An XML comment cannot contain '--', and '-' cannot be the last character.");
    if (c == '-' || c == '?' || c == ']' || c == '\r')
      ++pos;
    else
      PassSpecialChar(pos);
  }
}

bool TwbXmlReader::ParseComment() {
  std::size_t pos = FPos + 4;
  const std::string_view raw = ScanPlain(pos, "-->", "Comment", true);
  FPos = pos;
  if (FSettings.IgnoreComments)
    return false;
  SetNode(TwbXmlNodeType::Comment, FElements.size());
  FValue = NormalizeLineEnds(raw);
  return true;
}

void TwbXmlReader::ParseCDATA() {
  std::size_t pos = FPos + 9;
  const std::string_view raw = ScanPlain(pos, "]]>", "CDATA", false);
  FPos = pos;
  SetNode(TwbXmlNodeType::CDATA, FElements.size());
  FValue = NormalizeLineEnds(raw);
}

bool TwbXmlReader::ParseProcessingInstruction() {
  const std::size_t nameStart = FPos + 2;
  std::size_t pos = nameStart;
  std::size_t prefixLength;
  ParseName(pos, prefixLength);
  const std::string_view target = FText.substr(nameStart, pos - nameStart);
  if (EqualsIgnoringAsciiCase(target, "xml")) {
    if (target != "xml")
      Fail(nameStart, Quote(target) + " is an invalid name for processing instructions.");
    if (FBase + FPos != 0 || FNodeType != TwbXmlNodeType::None)
      Fail(FPos, "Unexpected XML declaration. The XML declaration must be the first node in the "
                 "document, and no white space characters are allowed to appear before it.");
    ParseDeclaration();
    return true;
  }
  if (FText.compare(pos, 2, "?>") != 0) {
    ExpectNameEnd(pos, {});
    SkipSpace(pos);
  }
  const std::string_view raw = ScanPlain(pos, "?>", "PI", false);
  FPos = pos;
  if (FSettings.IgnorePIs)
    return false;
  SetNode(TwbXmlNodeType::ProcessingInstruction, FElements.size());
  FName = target;
  FValue = NormalizeLineEnds(raw);
  return true;
}

void TwbXmlReader::ParseDeclaration() {
  // Pseudo-attributes in their fixed order: version, then encoding, then standalone.
  enum { dsVersion, dsEncoding, dsStandalone, dsDone } stage = dsVersion;
  std::size_t pos = FPos + 5;
  SkipSpace(pos);
  const std::size_t contentStart = pos;
  std::size_t contentEnd = pos;
  std::string_view encoding;
  bool hasEncoding = false;
  for (;;) {
    if (pos >= FText.size())
      FailEndOfInput();
    if (FText.compare(pos, 2, "?>") == 0) {
      if (stage == dsVersion)
        Fail(pos, DeclarationSyntax);
      pos += 2;
      break;
    }
    if (pos == contentEnd && stage != dsVersion)
      Fail(pos, DeclarationSyntax);
    const std::size_t nameStart = pos;
    while (pos < FText.size() && IsXmlClass(FText[pos], xccNameStart))
      ++pos;
    const std::string_view name = FText.substr(nameStart, pos - nameStart);
    SkipSpace(pos);
    if (pos >= FText.size() || FText[pos] != '=')
      Fail(pos, DeclarationSyntax);
    ++pos;
    SkipSpace(pos);
    if (pos >= FText.size() || (FText[pos] != '"' && FText[pos] != '\''))
      Fail(pos, DeclarationSyntax);
    const char quote = FText[pos];
    const std::size_t valueStart = ++pos;
    while (pos < FText.size() && FText[pos] != quote)
      ++pos;
    if (pos >= FText.size())
      Fail(valueStart - 1, "There is an unclosed literal string.");
    const std::string_view value = FText.substr(valueStart, pos - valueStart);
    ++pos;
    contentEnd = pos;
    if (name == "version" && stage == dsVersion) {
      if (value != "1.0")
        Fail(valueStart, IsValidUtf8(value)
                             ? "Version number '" + std::string(value) + "' is invalid."
                             : std::string(DeclarationSyntax));
      stage = dsEncoding;
    } else if (name == "encoding" && stage == dsEncoding) {
      encoding = value;
      hasEncoding = true;
      stage = dsStandalone;
    } else if (name == "standalone" && (stage == dsEncoding || stage == dsStandalone)) {
      if (value != "yes" && value != "no")
        Fail(valueStart, DeclarationSyntax);
      stage = dsDone;
    } else {
      Fail(nameStart, DeclarationSyntax);
    }
    SkipSpace(pos);
  }
  FPos = pos;
  // Only UTF-8 may be declared; it then holds for the rest of the input whatever the first
  // bytes said. Any other name is a state the reader was never built for.
  if (hasEncoding) {
    if (!EqualsIgnoringAsciiCase(encoding, "utf-8"))
      throw EwbException("Assertion failed: the declared encoding is not supported");
    if (FUtf16)
      SwitchToUtf8();
  }
  SetNode(TwbXmlNodeType::XmlDeclaration, 0);
  FName = FText.substr(2, 3);
  FValue = FText.substr(contentStart, contentEnd - contentStart);
}

} // namespace wv
