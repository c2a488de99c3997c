// A document read from a source in pieces must read exactly as the same bytes held whole:
// the same nodes, attributes and values, and the same error with the same line and position.
// Small windows put nodes across window boundaries, and long nodes make the window grow.

#include "wbErrors.h"
#include "wbXMLReader.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace wv {
namespace {

// Hands out a text a fixed number of bytes at a time.
class TPieceSource final : public TwbByteSource {
public:
  TPieceSource(std::string text, std::size_t piece) : FText(std::move(text)), FPiece(piece) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    const std::size_t n = std::min({count, FPiece, FText.size() - FAt});
    std::memcpy(buffer, FText.data() + FAt, n);
    FAt += n;
    return n;
  }
  int Progress() const noexcept override {
    return FText.empty() ? 100 : static_cast<int>(FAt * 100 / FText.size());
  }

private:
  std::string FText;
  std::size_t FPiece;
  std::size_t FAt = 0;
};

// Every node with its attributes, then how reading ended. With `passed`, each run of that
// element (written empty) met between nodes is passed over unread.
std::string Transcript(TwbXmlReader& reader, std::string_view passed = {}) {
  std::string out;
  try {
    while (reader.Read()) {
      if (!passed.empty())
        while (reader.Lookahead().starts_with(passed))
          reader.Pass(passed.size());
      out += std::to_string(static_cast<int>(reader.NodeType())) + "/" +
             std::to_string(reader.Depth()) + " " + std::string(reader.Name()) + " {" +
             std::string(reader.NamespaceURI()) + "} [" + std::string(reader.Value()) + "]";
      while (reader.MoveToNextAttribute())
        out += " " + std::string(reader.Name()) + "=" + std::string(reader.Value());
      out += "\n";
    }
    out += "end";
  } catch (const EwbXmlException& error) {
    out += "error " + error.Message() + " @" + std::to_string(error.LineNumber()) + ":" +
           std::to_string(error.LinePosition());
  } catch (const Exception& error) {
    out += "failure " + error.Message();
  }
  return out;
}

std::string Whole(const std::string& xml, const TwbXmlReaderSettings& settings) {
  TwbMemoryStream stream(xml);
  TwbXmlReader reader(stream, settings);
  return Transcript(reader);
}

std::string Pieces(const std::string& xml, std::size_t window, std::size_t piece,
                   const TwbXmlReaderSettings& settings) {
  TPieceSource source(xml, piece);
  TwbXmlReader reader(source, settings, window);
  return Transcript(reader);
}

struct StreamCase {
  const char* Name;
  std::string Xml;
};

std::string Long(std::size_t size, char c) {
  return std::string(size, c);
}

const StreamCase StreamCases[] = {
    {"Declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<a/>"},
    {"DeclarationValueHoldsTheEnd", "<?xml version=\"?>1.0\"?><a/>"},
    {"ByteOrderMark", "\xEF\xBB\xBF<a>x</a>"},
    {"MultiByteCharacters",
     "<a t='\xC8\x9B\xE2\x82\xAC'>\xF0\x9F\x98\x80 \xC8\x9Bx\xE2\x82\xAC</a>"},
    {"References", "<a v='&#x1F600;&amp;&#258;'>&lt;&#x1F600;&#12345;x&quot;</a>"},
    {"LineEnds", "<a>\r\n<b\r\nv='1\r\n2'>x\ry\r\n</b>\r</a>\r"},
    {"CommentsCdataAndPIs",
     "<!-- a < b --><?pi don't < stop ?><a><![CDATA[ <x> ]] ]]><!-- c --></a><?pi?>"},
    {"Namespaces", "<p:a xmlns:p='urn:p' xmlns='urn:d'><p:b xmlns:p='urn:q'><c p:x='1'/></p:b>"
                   "<p:c/></p:a>"},
    {"LongText", "<a>" + Long(700000, 't') + "&amp;\xC8\x9B</a>"},
    {"LongAttribute", "<a v='" + Long(600000, 'v') + "' w='2'><b/></a>"},
    {"LongComment", "<a><!--" + Long(300000, '<') + "--><b/></a>"},
    {"ErrorLate", "<a>\n<b>\xC8\x9B\xC8\x9B\n  <c>x</c>\n  <d x=1/></b></a>"},
    {"MismatchAfterLongContent",
     "<a>\n  <b>" + Long(300000, 'x') + "\n\xC8\x9B" + Long(1000, 'y') + "</c></a>"},
    {"UnclosedAtTheEnd", "<a><b>\r\n<c>text"},
    {"ReferenceBroken", "<a>x&#x1F6;y&#xZZ;</a>"},
    {"InvalidUtf8", "<a>ok\xC8</a>"},
    {"InvalidCharacterAfterCarriageReturn", "<a>\r\r\x01</a>"},
    {"RootLevelData", "<a/>\r\n junk"},
    {"UnfinishedMarkup", "<a><!-- never"},
    {"Utf16", std::string("<\0a\0>\0\x1B\x02<\0/\0a\0>\0", 16)},
    {"Empty", ""},
};

class wbXmlReaderStream : public testing::TestWithParam<StreamCase> {};

TEST_P(wbXmlReaderStream, PiecesReadAsTheWholeDocument) {
  const std::string& xml = GetParam().Xml;
  TwbXmlReaderSettings ignoring;
  ignoring.IgnoreComments = true;
  ignoring.IgnoreWhitespace = true;
  TwbXmlReaderSettings limited;
  limited.MaxCharactersInDocument = 40;
  limited.LineNumberOffset = 2;
  for (const TwbXmlReaderSettings& settings : {TwbXmlReaderSettings{}, ignoring, limited}) {
    const std::string whole = Whole(xml, settings);
    for (const auto& [window, piece] : {std::pair<std::size_t, std::size_t>{4, 1},
                                        {9, 3},
                                        {64, 7},
                                        {4096, 65537},
                                        {TwbXmlReader::DefaultWindowSize, xml.size() + 1}})
      EXPECT_EQ(Pieces(xml, window, piece, settings), whole)
          << "window " << window << ", pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, wbXmlReaderStream, testing::ValuesIn(StreamCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Elements a caller passes over leave the reader as if it had read them: the nodes after
// them, the window's refills and the line and position of a later error are the same.
TEST(wbXmlReaderStream, PassedElementsReadAsSkipped) {
  std::string xml = "<a>\n<x/><x/>\r\n<b v='1'>t</b>";
  for (int i = 0; i < 3000; ++i)
    xml += i % 5 == 0 ? "<x/>\r\n" : "<x/>";
  xml += "\n<c>\xC8\x9B</d></a>";
  std::string whole;
  {
    TwbMemoryStream stream(xml);
    TwbXmlReader reader(stream);
    std::istringstream lines(Transcript(reader));
    for (std::string line; std::getline(lines, line);)
      if (line.find(" x {") == std::string::npos)
        whole += (whole.empty() ? "" : "\n") + line;
  }
  for (const auto& [window, piece] :
       {std::pair<std::size_t, std::size_t>{4, 1}, {9, 3}, {64, 7}, {4096, 65537}}) {
    TPieceSource source(xml, piece);
    TwbXmlReader reader(source, {}, window);
    const std::string passed = Transcript(reader, "<x/>");
    std::istringstream lines(passed);
    std::string kept;
    int read = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.find(" x {") == std::string::npos)
        kept += (kept.empty() ? "" : "\n") + line;
      else
        ++read;
    EXPECT_EQ(kept, whole) << "window " << window << ", pieces of " << piece;
    if (window > 64) {
      EXPECT_LT(read, 100) << "the elements were read, not passed over";
    }
  }
}

TEST(wbXmlReaderStream, ProgressFollowsTheSource) {
  std::string xml = "<a>";
  while (xml.size() < 4 * TwbXmlReader::DefaultWindowSize)
    xml += "<c>12345</c>";
  TPieceSource source(xml + "</a>", 1000);
  TwbXmlReader reader(source);
  EXPECT_EQ(reader.GetProgress(), 0);
  ASSERT_TRUE(reader.Read());
  const int early = reader.GetProgress();
  EXPECT_LT(early, 50);
  while (reader.Read() && reader.GetProgress() == early) {
  }
  EXPECT_GT(reader.GetProgress(), early);
  while (reader.Read()) {
  }
  EXPECT_EQ(reader.GetProgress(), 100);
}

} // namespace
} // namespace wv
