// The window of a document read from a byte source: the reader holds the bytes from the start
// of the node it reads on, refilled as it advances, so that memory follows the longest node
// instead of the whole document. Views of the current node stay valid until the next Read:
// bytes are dropped only when the next node is sought.

#include "wbXMLReader.h"

#include <algorithm>
#include <cstring>

namespace wv {

namespace {

// Enough for the byte-order marks and encodings StartDocument tells apart.
constexpr std::size_t SignatureSize = 4;

} // namespace

void TwbXmlReader::OpenInput() {
  if (FOpened)
    return;
  FOpened = true;
  if (FSource == nullptr) {
    FRaw = FInput->Remaining();
    return;
  }
  FStreaming = true;
  FAtEnd = false;
  FWindowSize = std::max(FWindowSize, SignatureSize);
  FWindow = std::make_unique_for_overwrite<char[]>(FWindowSize);
  FText = std::string_view(FWindow.get(), 0);
  ReadMore();
  FRaw = FText;
}

bool TwbXmlReader::InputEmpty() {
  OpenInput();
  return FRaw.empty();
}

// UTF-16 documents are rare in workbooks: they are read whole and decoded in one go.
void TwbXmlReader::ReadWholeInput() {
  FRawWhole.assign(FText);
  for (std::size_t n; (n = FSource->Read(FWindow.get(), FWindowSize)) != 0;)
    FRawWhole.append(FWindow.get(), n);
  FWindow.reset();
  FStreaming = false;
  FAtEnd = true;
  FRaw = FRawWhole;
}

bool TwbXmlReader::MarkupInWindow() const noexcept {
  const std::string_view rest = FText.substr(FPos);
  if (rest.starts_with("<!--"))
    return rest.find("-->", 4) != std::string_view::npos;
  if (rest.starts_with("<![CDATA["))
    return rest.find("]]>", 9) != std::string_view::npos;
  if (rest[1] == '!')
    return true; // any other declaration fails before the next "<"
  if (FBase + FPos == 0 && rest.starts_with("<?xml")) {
    // The declaration's values are read to their closing quotes, past any "?>" inside.
    char quote = 0;
    for (std::size_t i = 5; i + 1 < rest.size(); ++i) {
      const char c = rest[i];
      if (quote != 0)
        quote = c == quote ? 0 : quote;
      else if (c == '"' || c == '\'')
        quote = c;
      else if (c == '?' && rest[i + 1] == '>')
        return true;
    }
    return false;
  }
  return rest.find("?>", 2) != std::string_view::npos;
}

void TwbXmlReader::FillToNode() {
  do
    Refill();
  while (!FAtEnd && !NodeInWindow());
}

void TwbXmlReader::Refill() {
  // A carriage return's line end depends on the byte after it: it stays until that is read.
  std::size_t consumed = FPos;
  if (consumed == FText.size() && consumed > 0 && FText[consumed - 1] == '\r')
    --consumed;
  Discard(consumed);
  const std::size_t from = FText.size();
  ReadMore();
  ScanNewBytes(from);
}

// Fills the window to its end (a source may hand out less than asked for), growing it
// first when it is full.
void TwbXmlReader::ReadMore() {
  std::size_t filled = FText.size();
  if (filled == FWindowSize) {
    // One node longer than the window: it grows, by doubling, as far as that node goes.
    const std::size_t size = FWindowSize * 2;
    auto window = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(window.get(), FWindow.get(), filled);
    FWindow = std::move(window);
    FWindowSize = size;
  }
  while (filled < FWindowSize) {
    const std::size_t n = FSource->Read(FWindow.get() + filled, FWindowSize - filled);
    if (n == 0) {
      FAtEnd = true;
      break;
    }
    filled += n;
  }
  FText = std::string_view(FWindow.get(), filled);
}

void TwbXmlReader::ScanNewBytes(std::size_t from) noexcept {
  CountCharacters(from);
  if (FAtEnd) {
    FSafeEnd = FText.size();
    return;
  }
  const std::size_t last = FText.substr(from).rfind('<');
  if (last != std::string_view::npos)
    FSafeEnd = from + last;
}

void TwbXmlReader::Discard(std::size_t count) {
  if (count == 0)
    return;
  // Open elements whose start tags leave the window keep their names, and their line and
  // position for the message of an end tag that does not match.
  std::size_t counted = 0;
  for (; FPinned < FElements.size() && FElements[FPinned].Offset < FBase + count; ++FPinned) {
    TwbOpenElement& open = FElements[FPinned];
    CountLines(FText, counted, open.Offset - FBase, FBaseLine, FBasePosition);
    counted = open.Offset - FBase;
    open.NameAt = FElementNames.size();
    FElementNames.append(FText.substr(counted, open.NameLength));
    open.Line = FBaseLine;
    open.Position = FBasePosition;
  }
  CountLines(FText, counted, count, FBaseLine, FBasePosition);
  const std::size_t kept = FText.size() - count;
  std::memmove(FWindow.get(), FWindow.get() + count, kept);
  FText = std::string_view(FWindow.get(), kept);
  FBase += count;
  FPos -= count;
  FSafeEnd = FSafeEnd > count ? FSafeEnd - count : 0;
}

} // namespace wv
