#include "HostileWorkbooks.h"

#include "TestZipWriter.h"
#include "XLSXPackage.h"

#include <stdexcept>

namespace wv::test {

namespace {

constexpr const char* WorksheetPart = "xl/worksheets/sheet1.xml";

std::string Root(const std::string& attributes, const std::string& content) {
  return "<worksheet xmlns=\"" + std::string(MainNamespace) + "\"" + attributes + "><sheetData/>" +
         content + "</worksheet>";
}

std::string Repeat(std::string_view text, std::size_t count) {
  std::string out;
  out.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i)
    out += text;
  return out;
}

std::uint32_t Get(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

void Set32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A small linear congruential generator: the plain workbooks are the same on every run.
class TNumbers {
public:
  std::uint32_t Next() noexcept {
    FState = FState * 1664525u + 1013904223u;
    return FState >> 8;
  }

private:
  std::uint32_t FState = 12345;
};

std::string PlainRows(std::size_t rows) {
  static const char* const Words[] = {"Sale", "Return", "Comision", "Transport", "Produs"};
  TNumbers numbers;
  std::string xml = "<sheetData>";
  for (std::size_t r = 1; r <= rows; ++r) {
    const std::string row = std::to_string(r);
    xml += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" +
           std::to_string(numbers.Next() % 100000000) + "</v></c><c r=\"B" + row +
           "\" t=\"inlineStr\"><is><t>" + Words[numbers.Next() % 5] + " " +
           std::to_string(numbers.Next() % 10000) + "</t></is></c><c r=\"C" + row + "\"><v>" +
           std::to_string(numbers.Next() % 100000) + "." + std::to_string(numbers.Next() % 100) +
           "</v></c></row>";
  }
  return xml + "</sheetData>";
}

} // namespace

std::string NestedPrefixDeclarations(std::size_t depth) {
  return Root({}, Repeat("<e xmlns:p=\"urn:p\">", depth) + Repeat("</e>", depth));
}

std::string BuriedPrefixes(std::size_t elements) {
  constexpr std::size_t Levels = 250;
  constexpr std::size_t Hiding = 60; // declarations on each level above the used prefixes
  constexpr std::size_t Used = 20;
  std::string root;
  for (std::size_t i = 0; i < Used; ++i)
    root += " xmlns:q" + std::to_string(i) + "=\"urn:q" + std::to_string(i) + "\"";
  std::string level = "<e";
  for (std::size_t i = 0; i < Hiding; ++i)
    level += " xmlns:h" + std::to_string(i) + "=\"urn:h" + std::to_string(i) + "\"";
  level += ">";
  std::string element = "<q0:x";
  for (std::size_t i = 1; i < Used; ++i)
    element += " q" + std::to_string(i) + ":a" + std::to_string(i) + "=\"1\"";
  element += "/>";
  return Root(root, Repeat(level, Levels) + Repeat(element, elements) + Repeat("</e>", Levels));
}

std::string LongLangUnderSpaceScopes(std::size_t langLength, std::size_t depth) {
  std::string nested;
  for (std::size_t i = 0; i < depth; ++i)
    nested += i % 2 == 0 ? "<e xml:space=\"preserve\">" : "<e xml:space=\"default\">";
  return Root(" xml:lang=\"" + std::string(langLength, 'a') + "\"",
              nested + " " + Repeat("</e>", depth));
}

std::string DeepNesting(std::size_t depth) {
  return Root({}, Repeat("<a>", depth));
}

std::string RepeatedAmpersandEscapes(std::size_t count) {
  return WorksheetXml("<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&amp;" +
                      Repeat("amp;", count) + "</t></is></c></row></sheetData>");
}

std::string SharedLocalHeader(std::size_t records, std::size_t nameLength) {
  if (records > 0xFFFF || nameLength > 0xFFFF)
    throw std::invalid_argument("a ZIP count or name length has 16 bits");
  std::string archive;
  Put32(archive, 0x04034B50);
  Put16(archive, 20);
  Put16(archive, 0);
  Put16(archive, 0); // stored
  Put32(archive, 0);
  Put32(archive, 0); // CRC-32
  Put32(archive, 0); // sizes
  Put32(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(nameLength));
  Put16(archive, 0);
  archive += std::string(nameLength, 'n');
  const auto directory = static_cast<std::uint32_t>(archive.size());
  for (std::size_t i = 0; i < records; ++i) {
    Put32(archive, 0x02014B50);
    Put16(archive, 20);
    Put16(archive, 20);
    Put16(archive, 0);
    Put16(archive, 0);
    Put32(archive, 0);
    Put32(archive, 0);
    Put32(archive, 0);
    Put32(archive, 0);
    Put16(archive, 0); // name, extra field and comment lengths
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, 0);
    Put32(archive, 0);
    Put32(archive, 0); // every record points at the one local header
  }
  const auto directorySize = static_cast<std::uint32_t>(archive.size() - directory);
  Put32(archive, 0x06054B50);
  Put32(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(records));
  Put16(archive, static_cast<std::uint32_t>(records));
  Put32(archive, directorySize);
  Put32(archive, directory);
  Put16(archive, 0);
  return archive;
}

std::string OversizedClaims(std::size_t rows) {
  std::string archive = TXLSXPackage({{"Sheet1", PlainRows(rows)}}).Bytes();
  const std::size_t end = archive.size() - 22;
  std::size_t record = Get(archive, end + 16, 4);
  for (std::uint32_t i = Get(archive, end + 10, 2); i > 0; --i) {
    const std::size_t nameLength = Get(archive, record + 28, 2);
    if (archive.compare(record + 46, nameLength, WorksheetPart) == 0) {
      const std::size_t local = Get(archive, record + 42, 4);
      for (const std::size_t at : {local + 18, local + 22, record + 20, record + 24})
        Set32(archive, at, 0x7FFFFFFF);
      return archive;
    }
    record += 46 + nameLength + Get(archive, record + 30, 2) + Get(archive, record + 32, 2);
  }
  throw std::logic_error("the worksheet entry is missing");
}

std::string ClaimedUniqueCount(std::size_t length) {
  return TXLSXPackage({{"Sheet1", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                  "</row></sheetData>"}})
      .SharedStrings("<si/>")
      .Part("xl/sharedStrings.xml",
            "<sst xmlns=\"" + std::string(MainNamespace) +
                "\" count=\"99999999999999\" uniqueCount=\"99999999999999\">"
                "<si><t>" +
                std::string(length, 'a') + "</t></si></sst>")
      .Bytes();
}

std::string WorkbookWithSheet(const std::string& worksheetXml) {
  return TXLSXPackage().Part(WorksheetPart, worksheetXml).Bytes();
}

namespace {

struct THostileBuilder {
  std::string Name;
  std::string (*Build)(std::size_t scale);
};

const std::vector<THostileBuilder>& HostileBuilders() {
  static const std::vector<THostileBuilder> builders = {
      {"prefix-nesting",
       [](std::size_t s) { return WorkbookWithSheet(NestedPrefixDeclarations(200000 * s)); }},
      {"buried-prefixes",
       [](std::size_t s) { return WorkbookWithSheet(BuriedPrefixes(2000 * s)); }},
      {"lang-space-scopes",
       [](std::size_t s) { return WorkbookWithSheet(LongLangUnderSpaceScopes(1000000 * s, 250)); }},
      {"shared-local-header", [](std::size_t s) { return SharedLocalHeader(5000 * s, 0xFFFF); }},
      {"oversized-claims", [](std::size_t s) { return OversizedClaims(20 * s); }},
      {"deep-nesting", [](std::size_t s) { return WorkbookWithSheet(DeepNesting(5000000 * s)); }},
      {"claimed-unique-count", [](std::size_t s) { return ClaimedUniqueCount(4000000 * s); }},
      {"ampersand-escapes",
       [](std::size_t s) { return WorkbookWithSheet(RepeatedAmpersandEscapes(40000 * s)); }},
  };
  return builders;
}

} // namespace

const std::vector<std::string>& HostileWorkbookNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const THostileBuilder& builder : HostileBuilders())
      list.push_back(builder.Name);
    return list;
  }();
  return names;
}

std::string HostileWorkbook(const std::string& name, std::size_t scale) {
  for (const THostileBuilder& builder : HostileBuilders())
    if (builder.Name == name)
      return builder.Build(scale);
  throw std::invalid_argument("no crafted workbook named " + name);
}

std::string PlainWorkbookOfSize(std::size_t size) {
  const auto build = [](std::size_t rows) {
    return TXLSXPackage({{"Sheet1", PlainRows(rows)}}).Bytes();
  };
  const std::size_t probeRows = 200;
  const std::size_t probe = build(probeRows).size();
  const std::size_t empty = build(0).size();
  if (size <= empty)
    return build(0);
  return build((size - empty) * probeRows / (probe - empty));
}

} // namespace wv::test
