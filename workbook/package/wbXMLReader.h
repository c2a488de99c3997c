#pragma once
// A forward-only pull reader of one XML 1.0 document with namespaces, over the bytes of a
// stream held whole or of a source read in pieces. It builds no tree: names and most values
// are views into the document text, valid until the next Read, so reading a node allocates
// nothing in the common case. No document type declaration and no entity but the five
// predefined ones is ever read.

#include "wbByteSource.h"
#include "wbStream.h"
#include "wbXMLReaderTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wv {

class TwbXmlReader {
public:
  // Elements nest at most this deep; a deeper start tag fails the document. Workbook parts
  // nest fewer than 20 levels, and the bound keeps the state per open element bounded too.
  static constexpr std::size_t MaxDepth = 256;

  // Reads from the stream's position to its end; the caller keeps the stream alive.
  explicit TwbXmlReader(TwbMemoryStream& input, TwbXmlReaderSettings settings = {});
  // Reads a stream the reader owns.
  explicit TwbXmlReader(std::unique_ptr<TwbMemoryStream> input, TwbXmlReaderSettings settings = {});
  // The window a source is read through at first; it grows only for a node longer than it.
  static constexpr std::size_t DefaultWindowSize = 256 * 1024;

  // Reads a source piece by piece, holding only a window of it that spans the node being
  // read; the caller keeps the source alive.
  explicit TwbXmlReader(TwbByteSource& input, TwbXmlReaderSettings settings = {},
                        std::size_t windowSize = DefaultWindowSize);
  TwbXmlReader(const TwbXmlReader&) = delete;
  TwbXmlReader& operator=(const TwbXmlReader&) = delete;
  ~TwbXmlReader();

  // Moves to the next node; false at the end of the document and after an error.
  bool Read();
  // Whether the input holds no byte at all (reads its first piece to tell).
  bool InputEmpty();
  TwbXmlReadState ReadState() const noexcept { return FState; }
  const TwbXmlReaderSettings& Settings() const noexcept { return FSettings; }

  // The current node (an attribute while positioned on one).
  // Asked for every node by the dispatch loop: kept inline.
  TwbXmlNodeType NodeType() const noexcept {
    return FAttributeIndex >= 0 ? TwbXmlNodeType::Attribute : FNodeType;
  }
  std::string_view Name() const noexcept;
  std::string_view LocalName() const noexcept;
  std::string_view Prefix() const noexcept;
  std::string_view NamespaceURI() const noexcept;
  std::string_view Value() const noexcept;
  // Value with surrounding whitespace trimmed and inner tabs and line feeds made spaces,
  // unless xml:space="preserve" is in effect.
  std::string ActualValue() const;
  int Depth() const noexcept { return static_cast<int>(FDepth) + (FAttributeIndex >= 0 ? 1 : 0); }
  bool IsEmptyElement() const noexcept { return FAttributeIndex < 0 && FIsEmptyElement; }
  bool HasValue() const noexcept;
  TwbXmlSpace XmlSpace() const noexcept;
  std::string_view XmlLang() const noexcept;

  // The current element's attributes, in document order (namespace declarations included).
  // By qualified name as written.
  bool TryGetAttribute(std::string_view name, std::string_view& value) const noexcept;
  std::string_view GetAttribute(std::string_view name) const noexcept;
  // By local name and namespace URI.
  std::string_view GetAttribute(std::string_view localName,
                                std::string_view namespaceURI) const noexcept;
  // By local name and namespace URI when one is given; else by local name and the prefix as
  // written; else by local name among attributes without prefix.
  bool TryGetAttribute(std::string_view prefix, std::string_view localName,
                       std::string_view namespaceURI, std::string_view& value) const noexcept;
  std::string_view GetAttribute(std::string_view prefix, std::string_view localName,
                                std::string_view namespaceURI) const noexcept;
  bool MoveToNextAttribute() noexcept;
  bool MoveToElement() noexcept;

  // Attribute readers with defaults (absent or unreadable text gives the default).
  std::int32_t GetAttributeAsInteger(std::string_view name, std::int32_t defaultValue) const;
  std::int64_t GetAttributeAsInt64(std::string_view name, std::int64_t defaultValue) const;
  float GetAttributeAsSingle(std::string_view name, float defaultValue) const;
  bool GetAttributeAsBoolean(std::string_view name, bool defaultValue) const;
  TwbDefaultBoolean GetAttributeAsDefaultBoolean(std::string_view name) const;

  // The namespace bound to the prefix where the reader stands; empty when none.
  std::string_view LookupNamespace(std::string_view prefix) const noexcept;
  bool ReadToFollowing(std::string_view name);
  bool ReadToFollowing(std::string_view localName, std::string_view namespaceURI);
  // On an element with content, reads past its end tag; otherwise reads one node.
  void Skip();
  // How much of the input has been consumed, 0 to 100.
  int GetProgress() const noexcept;

  // The bytes the reader holds from where the next node starts, for a caller that reads the
  // plain markup it knows straight from them; empty where that may not be done (outside the
  // root element, after the end or an error, under a character limit). The caller passes
  // over whole elements it has read with Pass, leaving the open elements as they were; the
  // next Read starts after them, and lines and positions of later nodes count them.
  std::string_view Lookahead() const noexcept {
    if (FState != TwbXmlReadState::Interactive || FElements.empty() ||
        FSettings.MaxCharactersInDocument > 0)
      return {};
    return FText.substr(FPos);
  }
  void Pass(std::size_t count) noexcept { FPos += std::min(count, FText.size() - FPos); }
  // Whether the prefix is bound for what Lookahead holds: bound where the reader stands, and
  // not only by the element whose end it stands on.
  bool PrefixBoundAhead(std::string_view prefix) const noexcept;

private:
  // Kept small and built field by field: one is made for every attribute read.
  struct TwbAttribute {
    std::string_view Name;
    std::string_view Value;
    std::string_view NamespaceURI;
    std::size_t PrefixLength;  // 0 when written without prefix
    std::size_t ScratchOffset; // where a normalised value lives in FAttributeText, else npos
  };
  // The name of an open element is read from the window while its start tag is there, and
  // from the copy in FElementNames once it has left.
  struct TwbOpenElement {
    std::size_t NameAt; // in FElementNames, once copied
    std::size_t NameLength;
    std::size_t PrefixLength;
    std::size_t Offset; // of the name in the document
    // The line and position of Offset (before the settings' offsets are added), kept once
    // the start tag has left the window; 0 until then.
    int Line;
    int Position;
    std::string_view NamespaceURI;
  };
  // A namespace declaration in scope. It hides the prefix's earlier binding until its
  // element ends, when that binding comes back.
  struct TwbNamespaceBinding {
    std::string Prefix; // empty for the default namespace
    std::string URI;
    std::string_view Hidden; // the binding it hides; empty when the prefix had none
    std::size_t Depth;
  };
  // The xml:space and xml:lang values in effect from an element on. A scope that only
  // changes xml:space shares the inherited xml:lang text instead of copying it.
  struct TwbScope {
    std::size_t Depth;
    TwbXmlSpace Space;
    std::shared_ptr<const std::string> Lang; // nullptr when none is in effect
  };

  // The window over a byte source (wbXMLReaderWindow.cpp)
  void OpenInput();
  void ReadWholeInput();
  // Makes sure the node at FPos lies whole in the window; nothing to do once it reaches the
  // end of the input, as a text held whole always does.
  void EnsureNode() {
    if (!FAtEnd && !NodeInWindow())
      FillToNode();
  }
  void FillToNode();
  // The usual node ends before the last "<" in the window: text ends at the next "<", and a
  // tag ends at its ">" or fails at a "<" before it. Comments, CDATA sections and processing
  // instructions may hold "<" and are looked for their ends.
  bool NodeInWindow() const noexcept {
    if (FPos >= FSafeEnd)
      return false;
    if (FText[FPos] != '<')
      return true;
    const char kind = FText[FPos + 1];
    return (kind != '!' && kind != '?') || MarkupInWindow();
  }
  bool MarkupInWindow() const noexcept;
  void Refill();
  void ReadMore();
  void Discard(std::size_t count);
  void ScanNewBytes(std::size_t from) noexcept;

  // Input (wbXMLReaderInput.cpp)
  void StartDocument();
  void DecodeUtf16(std::string_view bytes, bool bigEndian);
  void SwitchToUtf8();
  static std::string Quote(std::string_view text);
  [[noreturn]] void Fail(std::size_t offset, const std::string& message) const;
  [[noreturn]] void FailAtEnd(const std::string& message) const;
  [[noreturn]] void FailEndOfInput() const;
  [[noreturn]] void FailInvalidChar(std::size_t offset, char32_t code) const;
  [[noreturn]] void FailNameChar(std::size_t offset, bool first) const;
  [[noreturn]] void FailUnexpectedToken(std::size_t offset, std::string_view expected) const;
  [[noreturn]] void FailEncoding(std::size_t offset) const;
  void LineAndPosition(std::size_t offset, int& line, int& position) const noexcept;
  // Moves the line and position over text[from, to).
  static void CountLines(std::string_view text, std::size_t from, std::size_t to, int& line,
                         int& position) noexcept;
  void OpenElementPosition(const TwbOpenElement& open, int& line, int& position) const noexcept;
  void ComputeCharacterLimit() noexcept;
  void CountCharacters(std::size_t from) noexcept;
  [[noreturn]] void FailCharacterLimit() const;
  [[noreturn]] void FailNestingLimit(std::size_t offset) const;
  char32_t DecodeAt(std::size_t& pos) const;
  char32_t CodeAt(std::size_t offset) const noexcept;
  void PassSpecialChar(std::size_t& pos) const;

  // Structure (wbXMLReader.cpp)
  bool ReadNode();
  void FinishPreviousNode();
  void PopElement();
  void ParseStartTag();
  void ParseEndTag();
  void SetEndElement(const TwbOpenElement& open) noexcept;
  void ParseMarkupDeclaration(bool& reported);
  std::size_t ParseName(std::size_t& pos, std::size_t& prefixLength) const;
  std::size_t ScanName(std::size_t& pos, std::size_t& prefixLength) const;
  void ExpectNameEnd(std::size_t pos, std::string_view allowed) const;
  void SkipSpace(std::size_t& pos) const noexcept;
  void ApplyDeclarations(std::size_t depth);
  void Bind(std::string_view prefix, std::string_view uri, std::size_t depth);
  void UnbindInnermost() noexcept;
  std::string_view ResolvePrefix(std::string_view prefix, std::size_t offset) const;
  bool FindNamespace(std::string_view prefix, std::string_view& uri) const noexcept;
  void SetNode(TwbXmlNodeType type, std::size_t depth);

  // Text and values (wbXMLReaderText.cpp)
  bool ParseText();
  bool ParseRootLevelText();
  std::string_view NormalizeLineEnds(std::string_view text);
  void ParseAttributeValue(std::size_t& pos, TwbAttribute& attribute);
  std::size_t OffsetOf(std::string_view part) const noexcept {
    return static_cast<std::size_t>(part.data() - FText.data());
  }
  char32_t ParseReference(std::size_t& pos);

  // Comments, CDATA, processing instructions, declaration (wbXMLReaderMarkup.cpp)
  bool ParseComment();
  void ParseCDATA();
  bool ParseProcessingInstruction();
  void ParseDeclaration();
  std::string_view ScanPlain(std::size_t& pos, std::string_view terminator, const char* what,
                             bool checkComment);

  const TwbAttribute* FindAttribute(std::string_view name) const noexcept;
  // A qualified name without its prefix and ":".
  static std::string_view LocalPart(std::string_view name, std::size_t prefixLength) noexcept {
    return prefixLength == 0 ? name : name.substr(prefixLength + 1);
  }
  // Names are short: a plain loop beats a call to memcmp.
  static bool SameBytes(const char* text, std::string_view name) noexcept {
    for (std::size_t i = 0; i < name.size(); ++i)
      if (text[i] != name[i])
        return false;
    return true;
  }

  std::string_view OpenName(const TwbOpenElement& open) const noexcept {
    return open.Offset >= FBase
               ? FText.substr(open.Offset - FBase, open.NameLength)
               : std::string_view(FElementNames).substr(open.NameAt, open.NameLength);
  }

  std::unique_ptr<TwbMemoryStream> FOwnedInput;
  TwbMemoryStream* FInput = nullptr; // the stream read whole; nullptr over a source
  TwbByteSource* FSource = nullptr;
  TwbXmlReaderSettings FSettings;
  TwbXmlReadState FState = TwbXmlReadState::Initial;

  std::string_view FRaw;      // the input bytes (over a source: its first piece)
  std::string_view FText;     // the document as UTF-8, or the window of it
  std::string FDecoded;       // FText when the input needed decoding
  std::string FRawWhole;      // a source's bytes, when they are read whole
  std::size_t FPos = 0;       // read position in FText
  std::size_t FBomLength = 0; // bytes of the byte-order mark passed over
  bool FUtf16 = false;
  // Where decoding stopped at bytes it could not read (FText ends there); npos when none.
  std::size_t FDecodeErrorAt = std::string::npos;
  // The first byte past the character limit (in the document), with its line and position.
  std::size_t FLimitOffset = std::string::npos;
  int FLimitLine = 0;
  int FLimitPosition = 0;
  std::int64_t FCharacters = 0; // counted so far, while below the limit

  // Over a source FText is the window: the document's bytes from offset FBase on, held in
  // FWindow. Nodes that start before FSafeEnd lie whole in it (or fail inside it); at
  // FAtEnd it reaches the end of the input. The line and position of its first byte are
  // kept, for messages about what follows.
  bool FOpened = false;
  bool FStreaming = false;
  bool FAtEnd = true;
  std::unique_ptr<char[]> FWindow;
  std::size_t FWindowSize = 0;
  std::size_t FBase = 0;
  std::size_t FSafeEnd = 0;
  int FBaseLine = 1;
  int FBasePosition = 1;
  std::size_t FPinned = 0; // open elements whose line and position are kept

  TwbXmlNodeType FNodeType = TwbXmlNodeType::None;
  std::string_view FName;
  std::size_t FPrefixLength = 0;
  std::string_view FNamespaceURI;
  std::string_view FValue;
  std::size_t FDepth = 0;
  bool FIsEmptyElement = false;
  bool FPopElement = false;
  int FAttributeIndex = -1;
  std::vector<TwbAttribute> FAttributes;
  std::string FAttributeText; // normalised attribute values of the current element
  std::string FValueText;     // normalised value of the current text-like node

  std::vector<TwbOpenElement> FElements;
  std::string FElementNames;
  // Every declaration in scope, innermost last; a deque keeps the URIs in place as it grows.
  std::deque<TwbNamespaceBinding> FBindings;
  // Each prefix's binding where the reader stands (views of the URIs in FBindings): a lookup
  // is one hash probe however many declarations are in scope or hidden.
  std::unordered_map<std::string_view, std::string_view> FPrefixes;
  std::string_view FDefaultNamespace;
  std::vector<TwbScope> FScopes;
  bool FRootSeen = false;
  bool FRootClosed = false;
};

} // namespace wv
