// The structure of the document: the node loop, start and end tags, names and namespaces.

#include "wbXMLReader.h"

#include "wbErrors.h"
#include "wbUTF8.h"
#include "wbXMLCharClasses.h"

#include <algorithm>

namespace wv {

namespace {

constexpr std::string_view XmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr int MaxAttributeCollisions = 250;

TwbMemoryStream& RequiredInput(const std::unique_ptr<TwbMemoryStream>& input) {
  if (!input)
    throw EwbXmlArgumentException("Value cannot be null. Parameter name: input");
  return *input;
}

} // namespace

TwbXmlReader::TwbXmlReader(TwbMemoryStream& input, TwbXmlReaderSettings settings)
    : FInput(&input), FSettings(settings) {}

TwbXmlReader::TwbXmlReader(std::unique_ptr<TwbMemoryStream> input, TwbXmlReaderSettings settings)
    : FOwnedInput(std::move(input)), FInput(&RequiredInput(FOwnedInput)), FSettings(settings) {}

TwbXmlReader::TwbXmlReader(TwbByteSource& input, TwbXmlReaderSettings settings,
                           std::size_t windowSize)
    : FSource(&input), FSettings(settings), FWindowSize(windowSize) {}

bool TwbXmlReader::Read() {
  if (FState != TwbXmlReadState::Initial && FState != TwbXmlReadState::Interactive)
    return false;
  try {
    if (FState == TwbXmlReadState::Initial) {
      StartDocument();
      FState = TwbXmlReadState::Interactive;
    }
    if (ReadNode()) {
      if (FBase + FPos > FLimitOffset)
        FailCharacterLimit();
      return true;
    }
    FState = TwbXmlReadState::EndOfFile;
    return false;
  } catch (...) {
    FState = TwbXmlReadState::Error;
    SetNode(TwbXmlNodeType::None, 0);
    throw;
  }
}

bool TwbXmlReader::ReadNode() {
  FinishPreviousNode();
  for (;;) {
    EnsureNode();
    if (FPos >= FText.size()) {
      if (FDecodeErrorAt != std::string::npos || !FElements.empty())
        FailEndOfInput();
      if (!FRootSeen)
        Fail(FPos, "Root element is missing.");
      SetNode(TwbXmlNodeType::None, 0);
      return false;
    }
    if (FText[FPos] != '<') {
      if (FElements.empty() ? ParseRootLevelText() : ParseText())
        return true;
      continue;
    }
    if (FPos + 1 >= FText.size())
      FailEndOfInput();
    switch (FText[FPos + 1]) {
    case '/':
      ParseEndTag();
      return true;
    case '?':
      if (ParseProcessingInstruction())
        return true;
      continue;
    case '!': {
      bool reported = false;
      ParseMarkupDeclaration(reported);
      if (reported)
        return true;
      continue;
    }
    default:
      ParseStartTag();
      return true;
    }
  }
}

inline void TwbXmlReader::FinishPreviousNode() {
  FAttributeIndex = -1;
  FAttributes.clear();
  FAttributeText.clear();
  if (FPopElement)
    PopElement();
}

void TwbXmlReader::PopElement() {
  FPopElement = false;
  const std::size_t depth = FElements.size() - 1;
  if (FElements.back().Offset < FBase)
    FElementNames.resize(FElements.back().NameAt);
  FElements.pop_back();
  FPinned = std::min(FPinned, FElements.size());
  while (!FBindings.empty() && FBindings.back().Depth >= depth)
    UnbindInnermost();
  while (!FScopes.empty() && FScopes.back().Depth >= depth)
    FScopes.pop_back();
  if (FElements.empty())
    FRootClosed = true;
}

void TwbXmlReader::SetNode(TwbXmlNodeType type, std::size_t depth) {
  FNodeType = type;
  FDepth = depth;
  FName = {};
  FPrefixLength = 0;
  FNamespaceURI = {};
  FValue = {};
  FIsEmptyElement = false;
}

void TwbXmlReader::SkipSpace(std::size_t& pos) const noexcept {
  pos = SkipXmlClass(FText, pos, xccSpace);
}

// The usual name: ASCII name characters without a prefix, ended by an ASCII character.
// Anything else takes the full way through ParseName.
inline std::size_t TwbXmlReader::ScanName(std::size_t& pos, std::size_t& prefixLength) const {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  std::size_t end = pos;
  if (end < size && IsXmlClass(text[end], xccNameStart)) {
    end = SkipXmlClass(FText, end + 1, xccName);
    if (end < size && text[end] != ':' && static_cast<unsigned char>(text[end]) < 0x80) {
      prefixLength = 0;
      pos = end;
      return end;
    }
  }
  return ParseName(pos, prefixLength);
}

std::size_t TwbXmlReader::ParseName(std::size_t& pos, std::size_t& prefixLength) const {
  const std::size_t start = pos;
  prefixLength = 0;
  bool partStart = true; // at the first character of the prefix or the local name
  const std::size_t size = FText.size();
  while (pos < size) {
    const char c = FText[pos];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (IsXmlClass(c, partStart ? xccNameStart : xccName)) {
        pos = SkipXmlClass(FText, pos + 1, xccName);
        partStart = false;
        continue;
      }
      if (c == ':') {
        if (partStart || prefixLength != 0)
          FailNameChar(pos, partStart);
        prefixLength = pos - start;
        ++pos;
        partStart = true;
        continue;
      }
      if (partStart)
        FailNameChar(pos, true);
      break;
    }
    std::size_t next = pos;
    const char32_t code = DecodeAt(next);
    if (!(partStart ? IsXmlNameStartChar(code) : IsXmlNameChar(code)))
      FailNameChar(pos, partStart);
    pos = next;
    partStart = false;
  }
  if (partStart)
    FailEndOfInput();
  return pos;
}

void TwbXmlReader::ExpectNameEnd(std::size_t pos, std::string_view allowed) const {
  if (pos >= FText.size())
    FailEndOfInput();
  const char c = FText[pos];
  if (IsXmlClass(c, xccSpace))
    return;
  for (const char end : allowed)
    if (c == end)
      return;
  FailNameChar(pos, false);
}

void TwbXmlReader::ParseStartTag() {
  if (FElements.empty() && FRootClosed)
    Fail(FPos, "There are multiple root elements.");
  if (FElements.size() >= MaxDepth)
    FailNestingLimit(FPos);
  const std::size_t nameStart = FPos + 1;
  std::size_t pos = nameStart;
  std::size_t prefixLength;
  ScanName(pos, prefixLength);
  const std::string_view name = FText.substr(nameStart, pos - nameStart);
  ExpectNameEnd(pos, "/>");

  // Attributes whose local names share the low five bits of their first character are
  // compared with the earlier ones; past a fixed number of such collisions the element is
  // refused, which bounds the work on elements with very many attributes.
  std::uint32_t seen = 0;
  int collisions = 0;
  bool empty = false;
  bool declarations = false; // some attribute has a prefix or declares the default namespace
  for (;;) {
    const std::size_t beforeSpace = pos;
    SkipSpace(pos);
    if (pos >= FText.size())
      FailEndOfInput();
    if (FText[pos] == '>') {
      ++pos;
      break;
    }
    if (FText[pos] == '/') {
      if (pos + 1 < FText.size() && FText[pos + 1] == '>') {
        pos += 2;
        empty = true;
        break;
      }
      FailUnexpectedToken(pos + 1, "'>'");
    }
    if (pos == beforeSpace)
      FailUnexpectedToken(pos, "'/>' or '>'");

    const std::size_t attributeStart = pos;
    TwbAttribute& attribute =
        FAttributes.emplace_back(TwbAttribute{FText.substr(pos, 0), {}, {}, 0, std::string::npos});
    ScanName(pos, attribute.PrefixLength);
    attribute.Name = FText.substr(attributeStart, pos - attributeStart);
    ExpectNameEnd(pos, "=");
    SkipSpace(pos);
    if (pos >= FText.size() || FText[pos] != '=')
      FailUnexpectedToken(pos, "'='");
    ++pos;
    SkipSpace(pos);
    if (pos >= FText.size() || (FText[pos] != '"' && FText[pos] != '\''))
      FailUnexpectedToken(pos, "'\"' or '''");
    // A value without references, whitespace or anything beyond ASCII is a view as it
    // stands; the rest is normalised.
    const std::size_t valueEnd = FindXmlClass(FText, pos + 1, xccAttrStop);
    if (valueEnd < FText.size() && FText[valueEnd] == FText[pos]) {
      attribute.Value = FText.substr(pos + 1, valueEnd - pos - 1);
      pos = valueEnd + 1;
    } else {
      ParseAttributeValue(pos, attribute);
    }
    declarations = declarations || attribute.PrefixLength != 0 || attribute.Name == "xmlns";

    const std::string_view local = LocalPart(attribute.Name, attribute.PrefixLength);
    const std::uint32_t bit = 1u << (static_cast<unsigned char>(local.front()) & 31);
    if ((seen & bit) != 0) {
      if (++collisions >= MaxAttributeCollisions)
        throw EwbException("Not implemented");
      for (std::size_t i = 0; i + 1 < FAttributes.size(); ++i)
        if (LocalPart(FAttributes[i].Name, FAttributes[i].PrefixLength) == local)
          throw EwbException("Not implemented");
    }
    seen |= bit;
  }
  FPos = pos;
  for (TwbAttribute& attribute : FAttributes)
    if (attribute.ScratchOffset != std::string::npos)
      attribute.Value =
          std::string_view(FAttributeText).substr(attribute.ScratchOffset, attribute.Value.size());

  const std::size_t depth = FElements.size();
  // Plain attributes are in no namespace and change no scope: most elements need no more.
  if (declarations)
    ApplyDeclarations(depth);
  const std::string_view namespaceURI =
      prefixLength == 0 ? FDefaultNamespace
                        : ResolvePrefix(name.substr(0, prefixLength), nameStart);
  FElements.push_back({0, name.size(), prefixLength, FBase + nameStart, 0, 0, namespaceURI});
  FRootSeen = true;
  SetNode(TwbXmlNodeType::Element, depth);
  FName = name;
  FPrefixLength = prefixLength;
  FNamespaceURI = namespaceURI;
  FIsEmptyElement = empty;
  FPopElement = empty;
}

void TwbXmlReader::ApplyDeclarations(std::size_t depth) {
  const TwbXmlSpace inheritedSpace = XmlSpace();
  TwbXmlSpace space = inheritedSpace;
  const std::string_view* lang = nullptr;
  for (const TwbAttribute& attribute : FAttributes) {
    const std::string_view prefix = attribute.Name.substr(0, attribute.PrefixLength);
    const std::string_view local = LocalPart(attribute.Name, attribute.PrefixLength);
    const std::string_view value = attribute.Value;
    const bool reservedValue = value == XmlNamespace || value == XmlnsNamespace;
    if (attribute.PrefixLength == 0 && local == "xmlns") {
      if (reservedValue)
        Fail(OffsetOf(attribute.Name),
             "Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'.");
      Bind({}, value, depth);
    } else if (prefix == "xmlns") {
      if (local == "xmlns")
        throw EwbXmlArgumentException("Prefix 'xmlns' is reserved for use by XML.");
      if (local == "xml") {
        if (value != XmlNamespace)
          throw EwbXmlArgumentException(
              "Prefix \"xml\" is reserved for use by XML and can be mapped only to namespace "
              "name \"http://www.w3.org/XML/1998/namespace\".");
        continue;
      }
      if (reservedValue)
        Fail(OffsetOf(attribute.Name),
             "Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'.");
      if (value.empty())
        Fail(OffsetOf(attribute.Name), "Invalid namespace declaration.");
      Bind(local, value, depth);
    } else if (prefix == "xml" && local == "space") {
      const std::string_view trimmed = TrimXmlBlanks(value);
      if (trimmed == "preserve")
        space = TwbXmlSpace::Preserve;
      else if (trimmed == "default")
        space = TwbXmlSpace::Default;
      else
        Fail(OffsetOf(attribute.Name), Quote(value) + " is an invalid xml:space value.");
    } else if (prefix == "xml" && local == "lang") {
      lang = &attribute.Value;
    }
  }
  if (space != inheritedSpace || lang != nullptr)
    FScopes.push_back({depth, space,
                       lang != nullptr   ? std::make_shared<const std::string>(*lang)
                       : FScopes.empty() ? nullptr
                                         : FScopes.back().Lang});
  for (TwbAttribute& attribute : FAttributes) {
    if (attribute.PrefixLength == 0)
      attribute.NamespaceURI = attribute.Name == "xmlns" ? XmlnsNamespace : std::string_view{};
    else
      attribute.NamespaceURI =
          ResolvePrefix(attribute.Name.substr(0, attribute.PrefixLength), OffsetOf(attribute.Name));
  }
}

void TwbXmlReader::Bind(std::string_view prefix, std::string_view uri, std::size_t depth) {
  // The map's key views the binding's own copy of the prefix: the text it came from may leave
  // the window while the binding is in scope.
  TwbNamespaceBinding& binding = FBindings.emplace_back(
      TwbNamespaceBinding{std::string(prefix), std::string(uri), std::string_view{}, depth});
  std::string_view& current =
      prefix.empty() ? FDefaultNamespace : FPrefixes.try_emplace(binding.Prefix).first->second;
  binding.Hidden = current;
  current = binding.URI;
}

void TwbXmlReader::UnbindInnermost() noexcept {
  const TwbNamespaceBinding& binding = FBindings.back();
  if (binding.Prefix.empty())
    FDefaultNamespace = binding.Hidden;
  else if (binding.Hidden.empty())
    FPrefixes.erase(binding.Prefix);
  else
    FPrefixes.find(binding.Prefix)->second = binding.Hidden;
  FBindings.pop_back();
}

bool TwbXmlReader::FindNamespace(std::string_view prefix, std::string_view& uri) const noexcept {
  if (prefix.empty()) {
    uri = FDefaultNamespace;
    return true;
  }
  if (prefix == "xml" || prefix == "xmlns") {
    uri = prefix == "xml" ? XmlNamespace : XmlnsNamespace;
    return true;
  }
  const auto binding = FPrefixes.find(prefix);
  if (binding == FPrefixes.end())
    return false;
  uri = binding->second;
  return true;
}

std::string_view TwbXmlReader::ResolvePrefix(std::string_view prefix, std::size_t offset) const {
  std::string_view uri;
  if (!FindNamespace(prefix, uri))
    Fail(offset, Quote(prefix) + " is an undeclared namespace.");
  return uri;
}

std::string_view TwbXmlReader::LookupNamespace(std::string_view prefix) const noexcept {
  std::string_view uri;
  FindNamespace(prefix, uri);
  return uri;
}

bool TwbXmlReader::PrefixBoundAhead(std::string_view prefix) const noexcept {
  // Declarations of the element whose end the reader stands on go with it.
  if (FPopElement && !FElements.empty())
    for (auto it = FBindings.rbegin(); it != FBindings.rend() && it->Depth + 1 >= FElements.size();
         ++it)
      if (it->Prefix == prefix)
        return false;
  std::string_view uri;
  return FindNamespace(prefix, uri);
}

void TwbXmlReader::ParseEndTag() {
  if (FElements.empty())
    Fail(FPos, "Unexpected end tag.");
  const std::size_t nameStart = FPos + 2;
  const TwbOpenElement& open = FElements.back();
  const std::string_view openName = OpenName(open);
  // The usual end tag repeats the open name and closes at once; that name was read before.
  const std::size_t fastEnd = nameStart + openName.size();
  if (fastEnd < FText.size() && FText[fastEnd] == '>' &&
      SameBytes(FText.data() + nameStart, openName)) {
    FPos = fastEnd + 1;
    SetEndElement(open);
    return;
  }
  std::size_t pos = nameStart;
  std::size_t prefixLength;
  ParseName(pos, prefixLength);
  const std::string_view name = FText.substr(nameStart, pos - nameStart);
  if (name != openName) {
    int line;
    int position;
    OpenElementPosition(open, line, position);
    Fail(nameStart, "The '" + std::string(openName) + "' start tag on line '" +
                        std::to_string(line) + "' position '" + std::to_string(position) +
                        "' does not match the end tag of '" + std::string(name) + "'.");
  }
  SkipSpace(pos);
  if (pos >= FText.size() || FText[pos] != '>')
    FailUnexpectedToken(pos, "'>'");
  FPos = pos + 1;
  SetEndElement(open);
}

void TwbXmlReader::SetEndElement(const TwbOpenElement& open) noexcept {
  SetNode(TwbXmlNodeType::EndElement, FElements.size() - 1);
  FName = OpenName(open);
  FPrefixLength = open.PrefixLength;
  FNamespaceURI = open.NamespaceURI;
  FPopElement = true;
}

void TwbXmlReader::ParseMarkupDeclaration(bool& reported) {
  const std::string_view rest = FText.substr(FPos);
  constexpr std::string_view comment = "<!--";
  constexpr std::string_view cdata = "<![CDATA[";
  if (rest.starts_with(comment)) {
    reported = ParseComment();
    return;
  }
  if (rest.starts_with(cdata)) {
    if (FElements.empty())
      Fail(FPos, "InvalidRootData");
    ParseCDATA();
    reported = true;
    return;
  }
  if (FElements.empty())
    Fail(FPos, "DTD not implemented");
  if (comment.starts_with(rest) || cdata.starts_with(rest))
    FailEndOfInput();
  if (rest.starts_with("<!DOCTYPE"))
    Fail(FPos, "Unexpected DTD declaration.");
  std::size_t end = FPos + 2;
  while (end < FText.size() && IsXmlClass(FText[end], xccName))
    ++end;
  Fail(FPos, Quote(FText.substr(FPos, end - FPos)) +
                 " is an unexpected token. The expected token is '<!--' or '<[CDATA['.");
}

} // namespace wv
