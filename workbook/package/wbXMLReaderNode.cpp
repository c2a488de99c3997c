// What the reader answers about the current node and its attributes, and the moves that
// are built on Read.

#include "wbXMLCharClasses.h"
#include "wbXMLReader.h"

namespace wv {

std::string_view TwbXmlReader::Name() const noexcept {
  return FAttributeIndex >= 0 ? FAttributes[FAttributeIndex].Name : FName;
}

std::string_view TwbXmlReader::LocalName() const noexcept {
  if (FAttributeIndex >= 0)
    return LocalPart(FAttributes[FAttributeIndex].Name, FAttributes[FAttributeIndex].PrefixLength);
  return LocalPart(FName, FPrefixLength);
}

std::string_view TwbXmlReader::Prefix() const noexcept {
  if (FAttributeIndex >= 0)
    return FAttributes[FAttributeIndex].Name.substr(0, FAttributes[FAttributeIndex].PrefixLength);
  return FName.substr(0, FPrefixLength);
}

std::string_view TwbXmlReader::NamespaceURI() const noexcept {
  return FAttributeIndex >= 0 ? FAttributes[FAttributeIndex].NamespaceURI : FNamespaceURI;
}

std::string_view TwbXmlReader::Value() const noexcept {
  return FAttributeIndex >= 0 ? FAttributes[FAttributeIndex].Value : FValue;
}

std::string TwbXmlReader::ActualValue() const {
  const std::string_view value = Value();
  if (XmlSpace() == TwbXmlSpace::Preserve)
    return std::string(value);
  std::string text(TrimXmlBlanks(value));
  for (char& c : text)
    if (c == '\t' || c == '\n')
      c = ' ';
  return text;
}

bool TwbXmlReader::HasValue() const noexcept {
  switch (NodeType()) {
  case TwbXmlNodeType::Attribute:
  case TwbXmlNodeType::Text:
  case TwbXmlNodeType::CDATA:
  case TwbXmlNodeType::ProcessingInstruction:
  case TwbXmlNodeType::Comment:
  case TwbXmlNodeType::Whitespace:
  case TwbXmlNodeType::SignificantWhitespace:
  case TwbXmlNodeType::XmlDeclaration:
    return true;
  default:
    return false;
  }
}

TwbXmlSpace TwbXmlReader::XmlSpace() const noexcept {
  return FScopes.empty() ? TwbXmlSpace::None : FScopes.back().Space;
}

std::string_view TwbXmlReader::XmlLang() const noexcept {
  return FScopes.empty() || !FScopes.back().Lang ? std::string_view{}
                                                 : std::string_view(*FScopes.back().Lang);
}

const TwbXmlReader::TwbAttribute*
TwbXmlReader::FindAttribute(std::string_view name) const noexcept {
  for (const TwbAttribute& attribute : FAttributes)
    if (attribute.Name.size() == name.size() && SameBytes(attribute.Name.data(), name))
      return &attribute;
  return nullptr;
}

bool TwbXmlReader::TryGetAttribute(std::string_view name, std::string_view& value) const noexcept {
  const TwbAttribute* attribute = FindAttribute(name);
  if (attribute == nullptr)
    return false;
  value = attribute->Value;
  return true;
}

std::string_view TwbXmlReader::GetAttribute(std::string_view name) const noexcept {
  const TwbAttribute* attribute = FindAttribute(name);
  return attribute != nullptr ? attribute->Value : std::string_view{};
}

std::string_view TwbXmlReader::GetAttribute(std::string_view localName,
                                            std::string_view namespaceURI) const noexcept {
  for (const TwbAttribute& attribute : FAttributes)
    if (attribute.NamespaceURI == namespaceURI &&
        LocalPart(attribute.Name, attribute.PrefixLength) == localName)
      return attribute.Value;
  return {};
}

bool TwbXmlReader::TryGetAttribute(std::string_view prefix, std::string_view localName,
                                   std::string_view namespaceURI,
                                   std::string_view& value) const noexcept {
  for (const TwbAttribute& attribute : FAttributes) {
    if (LocalPart(attribute.Name, attribute.PrefixLength) != localName)
      continue;
    const bool match = !namespaceURI.empty()
                           ? attribute.NamespaceURI == namespaceURI
                           : attribute.Name.substr(0, attribute.PrefixLength) == prefix;
    if (match) {
      value = attribute.Value;
      return true;
    }
  }
  return false;
}

std::string_view TwbXmlReader::GetAttribute(std::string_view prefix, std::string_view localName,
                                            std::string_view namespaceURI) const noexcept {
  std::string_view value;
  return TryGetAttribute(prefix, localName, namespaceURI, value) ? value : std::string_view{};
}

bool TwbXmlReader::MoveToNextAttribute() noexcept {
  if (FNodeType != TwbXmlNodeType::Element ||
      FAttributeIndex + 1 >= static_cast<int>(FAttributes.size()))
    return false;
  ++FAttributeIndex;
  return true;
}

bool TwbXmlReader::MoveToElement() noexcept {
  if (FAttributeIndex < 0)
    return false;
  FAttributeIndex = -1;
  return true;
}

bool TwbXmlReader::ReadToFollowing(std::string_view name) {
  while (Read())
    if (FNodeType == TwbXmlNodeType::Element && FName == name)
      return true;
  return false;
}

bool TwbXmlReader::ReadToFollowing(std::string_view localName, std::string_view namespaceURI) {
  while (Read())
    if (FNodeType == TwbXmlNodeType::Element && LocalName() == localName &&
        FNamespaceURI == namespaceURI)
      return true;
  return false;
}

void TwbXmlReader::Skip() {
  MoveToElement();
  if (FNodeType == TwbXmlNodeType::Element && !FIsEmptyElement) {
    const std::size_t depth = FDepth;
    while (Read() && !(FNodeType == TwbXmlNodeType::EndElement && FDepth == depth)) {
    }
  }
  Read();
}

} // namespace wv
