#pragma once
// The kinds and settings of the XML pull reader.

#include "DefaultBoolean.h"

#include <cstdint>

namespace wv {

enum class TwbXmlNodeType {
  None,
  Element,
  Attribute,
  Text,
  CDATA,
  EntityReference,
  Entity,
  ProcessingInstruction,
  Comment,
  Document,
  DocumentType,
  DocumentFragment,
  Notation,
  Whitespace,
  SignificantWhitespace,
  EndElement,
  EndEntity,
  XmlDeclaration
};

enum class TwbXmlSpace { None, Default, Preserve };

enum class TwbXmlReadState { Initial, Interactive, Error, EndOfFile, Closed };

struct TwbXmlReaderSettings {
  int LineNumberOffset = 0;   // added to the line reported in errors
  int LinePositionOffset = 0; // added to the position reported in errors
  // Character references must denote characters XML allows.
  bool CheckCharacters = true;
  // Upper bound on the characters of the document; 0 means none.
  std::int64_t MaxCharactersInDocument = 0;
  // Drop whitespace-only text outside xml:space="preserve".
  bool IgnoreWhitespace = false;
  bool IgnorePIs = false;
  bool IgnoreComments = false;
};

} // namespace wv
