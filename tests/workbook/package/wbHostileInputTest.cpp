// Crafted inputs that once cost minutes or gigabytes: each is read in a child process whose
// address space may grow only by a fixed budget, so a reader that starts copying or
// reserving in proportion to a claim fails here instead of swapping the machine.

#include "HostileWorkbooks.h"
#include "TestZipWriter.h"
#include "XLSXPackage.h"
#include "wbErrors.h"
#include "wbXMLReader.h"
#include "wbZIPReader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WV_ADDRESS_SANITIZER 1
#endif

namespace wv {
namespace {

void LimitAddressSpace() {
#ifndef WV_ADDRESS_SANITIZER
  // What a crafted input may cost beyond what the test process already maps. (The sanitizer
  // maps terabytes of shadow memory up front; there the child runs unlimited.)
  constexpr rlim_t MemoryBudget = 192u << 20;
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + MemoryBudget;
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
#endif
}

// Runs the work in a child process under the memory budget and returns what it returned;
// running out of memory there returns "out of memory".
std::string RunBounded(const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0)
    throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    LimitAddressSpace();
    std::string result;
    try {
      result = work();
    } catch (const std::bad_alloc&) {
      result = "out of memory";
    }
    for (std::size_t written = 0; written < result.size();) {
      const ssize_t n = write(channel[1], result.data() + written, result.size() - written);
      if (n <= 0)
        _exit(2);
      written += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return result;
}

// Reads the document to its end: its failure, or what it held.
std::string ReadDocument(const std::string& xml) {
  TwbMemoryStream stream(xml);
  TwbXmlReader reader(stream);
  std::size_t elements = 0;
  std::size_t lang = 0;
  std::size_t text = 0;
  try {
    while (reader.Read()) {
      if (reader.NodeType() == TwbXmlNodeType::Element) {
        ++elements;
        lang = std::max(lang, reader.XmlLang().size());
      } else if (reader.NodeType() == TwbXmlNodeType::Text) {
        text = std::max(text, reader.Value().size());
      }
    }
  } catch (const Exception& error) {
    return error.Message();
  }
  return "elements " + std::to_string(elements) + ", xml:lang " + std::to_string(lang) + ", text " +
         std::to_string(text);
}

// The depth failure of a root holding nested copies of one start tag: the root is level 0,
// so reading fails at the start tag of the copy at level MaxDepth, the MaxDepth-th one.
std::string DepthFailure(const std::string& xml, std::string_view level) {
  const std::size_t at = xml.find(level) + (TwbXmlReader::MaxDepth - 1) * level.size();
  return "Elements are nested more than 256 levels deep. Line 1, position " +
         std::to_string(at + 1);
}

TEST(HostileXml, EachDocumentReadsOrFailsWithItsMessage) {
  const std::string prefixes = test::NestedPrefixDeclarations(200000);
  EXPECT_EQ(RunBounded([&] { return ReadDocument(prefixes); }),
            DepthFailure(prefixes, "<e xmlns:p=\"urn:p\">"));

  const std::string deep = test::DeepNesting(5000000);
  EXPECT_EQ(RunBounded([&] { return ReadDocument(deep); }), DepthFailure(deep, "<a>"));

  // 1 + 1 + 250 levels + 2000 * 1 elements; the text is the single space innermost.
  EXPECT_EQ(RunBounded([] { return ReadDocument(test::BuriedPrefixes(2000)); }),
            "elements 2252, xml:lang 0, text 0");
  EXPECT_EQ(RunBounded([] { return ReadDocument(test::LongLangUnderSpaceScopes(1000000, 250)); }),
            "elements 252, xml:lang 1000000, text 0");
  // References are resolved once: "&amp;amp;amp;..." reads "&amp;amp;...".
  EXPECT_EQ(RunBounded([] { return ReadDocument(test::RepeatedAmpersandEscapes(40000)); }),
            "elements 6, xml:lang 0, text 160001");
}

std::string OpenArchive(const std::string& bytes) {
  TwbMemoryStream stream(bytes);
  try {
    const TwbZIPReader reader(stream);
    return "opens with " + std::to_string(reader.Files().size()) + " entries";
  } catch (const EwbDamagedPackage& error) {
    return "refused: " + error.Message();
  }
}

constexpr const char* SharedHeaderRefusal =
    "Fisierul este deteriorat: cuprinsul arhivei (doua inregistrari indica aceeasi intrare)";
constexpr const char* OversizedRefusal = "Fisierul este deteriorat: xl/worksheets/sheet1.xml "
                                         "(datele intrarii depasesc sfarsitul fisierului)";

TEST(HostileArchive, ClaimsThatTheArchiveCannotHoldAreRefusedAtOpening) {
  EXPECT_EQ(RunBounded([] { return OpenArchive(test::SharedLocalHeader(5000, 0xFFFF)); }),
            std::string("refused: ") + SharedHeaderRefusal);
  EXPECT_EQ(RunBounded([] { return OpenArchive(test::OversizedClaims(20)); }),
            std::string("refused: ") + OversizedRefusal);
  EXPECT_EQ(OpenArchive(test::SharedLocalHeader(1, 0xFFFF)), "opens with 1 entries");
}

// Local headers that overlap, each inside the name of the one before: every record points at
// its own header, but together they would name more bytes than the archive holds.
TEST(HostileArchive, NamesCannotAddUpToMoreThanTheArchive) {
  constexpr std::size_t Headers = 20;
  constexpr std::size_t Step = 30;
  const std::size_t nameLength = Headers * Step + 100;
  using test::Put16;
  using test::Put32;
  std::string archive;
  for (std::size_t i = 0; i < Headers; ++i) {
    Put32(archive, 0x04034B50);
    archive.append(22, '\0'); // stored, no CRC-32, sizes 0
    Put16(archive, static_cast<std::uint32_t>(nameLength - i * Step));
    Put16(archive, 0);
  }
  archive.resize(Step + nameLength, 'n');
  const auto directory = static_cast<std::uint32_t>(archive.size());
  for (std::size_t i = 0; i < Headers; ++i) {
    Put32(archive, 0x02014B50);
    archive.append(38, '\0');
    Put32(archive, static_cast<std::uint32_t>(i * Step));
  }
  const auto directorySize = static_cast<std::uint32_t>(archive.size() - directory);
  Put32(archive, 0x06054B50);
  Put32(archive, 0);
  Put16(archive, Headers);
  Put16(archive, Headers);
  Put32(archive, directorySize);
  Put32(archive, directory);
  Put16(archive, 0);
  EXPECT_EQ(OpenArchive(archive), "refused: Fisierul este deteriorat: cuprinsul arhivei (numele "
                                  "intrarilor depasesc marimea fisierului)");
}

std::string LoadOutcome(const std::string& bytes) {
  TwbWorkbook book;
  try {
    test::Load(book, bytes);
  } catch (const Exception& error) {
    return "fails: " + error.Message();
  }
  return "loads";
}

// The outcome without the line and position of an XML message.
std::string WithoutPlace(const std::string& outcome) {
  return outcome.substr(0, outcome.find(" Line "));
}

// The whole load, whose content check opens the archive before the reader does. Nesting past
// the limit fails the load; the other crafted parts load.
class HostileWorkbook : public testing::TestWithParam<std::string> {};

TEST_P(HostileWorkbook, LoadsOrFailsWithItsMessage) {
  const std::string bytes = test::HostileWorkbook(GetParam(), 1);
  const bool tooDeep = GetParam() == "deep-nesting" || GetParam() == "prefix-nesting";
  const std::string expected =
      GetParam() == "shared-local-header" ? std::string("fails: ") + SharedHeaderRefusal
      : GetParam() == "oversized-claims"  ? std::string("fails: ") + OversizedRefusal
      : tooDeep                           ? "fails: Elements are nested more than 256 levels deep."
                                          : "loads";
  EXPECT_EQ(WithoutPlace(RunBounded([&] { return LoadOutcome(bytes); })), expected);
}

INSTANTIATE_TEST_SUITE_P(Crafted, HostileWorkbook, testing::ValuesIn(test::HostileWorkbookNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace wv
