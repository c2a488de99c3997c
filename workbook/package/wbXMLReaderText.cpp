// Character data: text runs, attribute values and the references inside them. A run without
// references or carriage returns is handed out as a view of the document; otherwise the
// normalised text is built in a buffer that is reused from node to node.

#include "wbErrors.h"
#include "wbUTF8.h"
#include "wbXMLCharClasses.h"
#include "wbXMLReader.h"

namespace wv {

bool TwbXmlReader::ParseText() {
  const std::size_t size = FText.size();
  const std::size_t start = FPos;
  std::size_t pos = FPos;
  std::size_t run = FPos; // start of the text not yet copied
  bool copying = false;
  bool blank = true;
  const auto flush = [&](std::size_t upTo) {
    if (!copying)
      FValueText.clear();
    FValueText.append(FText.data() + run, upTo - run);
    copying = true;
  };
  for (;;) {
    // Whitespace first, as long as the text may still be all blank; then a plain run.
    if (blank) {
      std::size_t end = pos;
      while (end < size && (XmlCharClasses[static_cast<unsigned char>(FText[end])] &
                            (xccSpace | xccTextStop)) == xccSpace)
        ++end;
      pos = end;
      blank = pos >= size || IsXmlClass(FText[pos], xccTextStop);
    }
    pos = FindXmlClass(FText, pos, xccTextStop);
    if (pos >= size || FText[pos] == '<')
      break;
    const char c = FText[pos];
    if (c == '&') {
      flush(pos);
      const char32_t code = ParseReference(pos);
      AppendUtf8(FValueText, code);
      blank = blank && IsXmlBlank(code);
      run = pos;
    } else if (c == '\r') {
      flush(pos);
      FValueText += '\n';
      pos += pos + 1 < size && FText[pos + 1] == '\n' ? 2 : 1;
      run = pos;
    } else if (c == ']') {
      if (FText.compare(pos, 3, "]]>") == 0)
        Fail(pos, "']]&gt;' is not allowed in character data.");
      blank = false;
      ++pos;
    } else {
      PassSpecialChar(pos);
      blank = false;
    }
  }
  FPos = pos;
  TwbXmlNodeType type = TwbXmlNodeType::Text;
  if (blank) {
    if (XmlSpace() == TwbXmlSpace::Preserve)
      type = TwbXmlNodeType::SignificantWhitespace;
    else if (FSettings.IgnoreWhitespace)
      return false;
    else
      type = TwbXmlNodeType::Whitespace;
  }
  SetNode(type, FElements.size());
  if (copying) {
    flush(pos);
    FValue = FValueText;
  } else {
    FValue = FText.substr(start, pos - start);
  }
  return true;
}

bool TwbXmlReader::ParseRootLevelText() {
  const std::size_t start = FPos;
  std::size_t pos = FPos;
  SkipSpace(pos);
  if (pos < FText.size() && FText[pos] != '<') {
    if (FText[pos] == '&')
      Fail(pos, "DTD not implemented");
    Fail(pos, "Data at the root level is invalid.");
  }
  FPos = pos;
  if (FSettings.IgnoreWhitespace)
    return false;
  SetNode(TwbXmlNodeType::Whitespace, 0);
  FValue = NormalizeLineEnds(FText.substr(start, pos - start));
  return true;
}

std::string_view TwbXmlReader::NormalizeLineEnds(std::string_view text) {
  if (text.find('\r') == std::string_view::npos)
    return text;
  FValueText.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      FValueText += text[i];
    } else {
      FValueText += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    }
  }
  return FValueText;
}

void TwbXmlReader::ParseAttributeValue(std::size_t& pos, TwbAttribute& attribute) {
  const std::size_t size = FText.size();
  const char quote = FText[pos++];
  const std::size_t start = pos;
  const std::size_t scratchStart = FAttributeText.size();
  std::size_t run = pos;
  bool copying = false;
  const auto flush = [&](std::size_t upTo) {
    FAttributeText.append(FText.data() + run, upTo - run);
    copying = true;
  };
  for (;;) {
    pos = FindXmlClass(FText, pos, xccAttrStop);
    if (pos >= size)
      FailEndOfInput();
    const char c = FText[pos];
    if (c == quote)
      break;
    switch (c) {
    case '"':
    case '\'':
      ++pos;
      continue;
    case '<':
      Fail(pos, "'<', hexadecimal value 0x3C, is an invalid attribute character.");
    case '&':
      flush(pos);
      AppendUtf8(FAttributeText, ParseReference(pos));
      run = pos;
      continue;
    case '\t':
    case '\n':
    case '\r':
      // Attribute-value normalisation: each line end (CR LF as one) and tab is one space.
      flush(pos);
      FAttributeText += ' ';
      pos += c == '\r' && pos + 1 < size && FText[pos + 1] == '\n' ? 2 : 1;
      run = pos;
      continue;
    default:
      break;
    }
    PassSpecialChar(pos);
  }
  if (copying) {
    flush(pos);
    // The scratch text may still move as it grows: the view is made once the tag is read.
    attribute.ScratchOffset = scratchStart;
    attribute.Value = std::string_view(FAttributeText).substr(scratchStart);
  } else {
    attribute.Value = FText.substr(start, pos - start);
  }
  ++pos;
}

char32_t TwbXmlReader::ParseReference(std::size_t& pos) {
  const std::size_t at = pos;
  const std::size_t size = FText.size();
  std::size_t p = pos + 1;
  if (p < size && FText[p] == '#') {
    ++p;
    const bool hex = p < size && FText[p] == 'x';
    if (hex)
      ++p;
    const std::size_t digits = p;
    std::uint64_t value = 0;
    for (; p < size; ++p) {
      const int digit = hex                                    ? HexDigitValue(FText[p])
                        : (FText[p] >= '0' && FText[p] <= '9') ? FText[p] - '0'
                                                               : -1;
      if (digit < 0)
        break;
      // Saturate: anything past 32 bits is refused below, however long the digit run.
      value = std::min<std::uint64_t>(value * (hex ? 16 : 10) + digit, 0x100000000);
    }
    if (p == digits || p >= size || FText[p] != ';')
      Fail(at, hex ? "Invalid syntax for a hexadecimal numeric entity reference."
                   : "Invalid syntax for a decimal numeric entity reference.");
    if (value > 0xFFFFFFFF)
      Fail(at, "Invalid value of a character entity reference.");
    auto code = static_cast<char32_t>(value);
    // Past U+10FFFF there is no character at all, whatever CheckCharacters says.
    if (code > 0x10FFFF)
      FailInvalidChar(at, code);
    if (!IsXmlChar(code)) {
      if (FSettings.CheckCharacters)
        FailInvalidChar(at, code);
      if (code >= 0xD800 && code <= 0xDFFF)
        code = 0xFFFD;
    }
    pos = p + 1;
    return code;
  }
  std::size_t end = p;
  while (end < size && IsXmlClass(FText[end], xccName))
    ++end;
  if (end == p || end >= size || FText[end] != ';')
    Fail(at, "An error occurred while parsing EntityName.");
  const std::string_view name = FText.substr(p, end - p);
  char32_t code;
  if (name == "lt")
    code = '<';
  else if (name == "gt")
    code = '>';
  else if (name == "amp")
    code = '&';
  else if (name == "apos")
    code = '\'';
  else if (name == "quot")
    code = '"';
  else
    Fail(at, "DTD not implemented");
  pos = end + 1;
  return code;
}

} // namespace wv
