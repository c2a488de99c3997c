// Writes the seed inputs of the fuzz targets: small packages built like the tests build them,
// XML documents with each construct the reader knows, and the XML parts of the public
// workbooks (read with the package reader itself).

#include "Exception.h"
#include "HostileWorkbooks.h"
#include "TestCompoundFileWriter.h"
#include "TestZipWriter.h"
#include "XLSXPackage.h"
#include "wbCompoundFile.h"
#include "wbZIPReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxSeedSize = 64 * 1024;

void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

const char* const XmlSeeds[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"urn:r\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
    "s=\"1\"><f>A1+1</f><v>2</v></c></row></sheetData></worksheet>",
    "<sst><si><t xml:space=\"preserve\"> a_x000D_&amp;amp;lt;</t></si><r><t>x</t></r></sst>",
    "<!-- c --><?pi data?><a x:b=\"1\" xmlns:x=\"u\"><![CDATA[<>]]>&#x1F600;&#10;\r\n</a>",
    "\xEF\xBB\xBF<a b='\t\"'>\xC8\x9B</a>",
    "<a><b></c></a>",
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>",
};

// Formula texts without their "=": every construct of the grammar and a few functions of
// each family.
const char* const FormulaSeeds[] = {
    "-2^2+2^3^2*1%&\"a\"\"b\"<>TRUE",
    "SUM($A$1:A3,Sheet1!A:A,'Other ''data'''!1:$2,(A1,B1),A1:C3 B2:B4)",
    "IF(ISERROR(1/0),{1,2;3,#N/A},IFERROR(#REF!,\"x\"))",
    "_xlfn.XLOOKUP(\"b*\",A1:A3,B1:B3,,2)+VLOOKUP(1.5,A:C,2,FALSE)+INDEX(A1:C3,2,0)",
    "SUMPRODUCT((A1:A3>0)*ROW(A1:A3))+COUNTIFS(A:A,\">1\",B:B,\"\")",
    "TEXTJOIN(\",\",TRUE,UPPER(\"ă\"),MID(\"abc\",2,1),SUBSTITUTE(\"a-b\",\"-\",\"+\"))",
    "DATE(2024,2,29)+EOMONTH(TODAY(),-1)+WEEKDAY(NOW(),2)+TIME(25,61,61)",
    "[1]Sheet1!A1+Name+Table1[Column]+Sheet1:Sheet3!A1+FOO(1)",
    "C4+D4",
};

void WriteZipSeeds(const fs::path& folder) {
  using wv::test::TestZipWriter;
  TestZipWriter package;
  package.Deflated("[Content_Types].xml", "<Types/>")
      .Stored("xl/workbook.xml", XmlSeeds[0])
      .Add({"xl/worksheets/sheet1.xml", XmlSeeds[1], 8, true})
      .Add({"xl/", "", 0, false, true})
      .Add({"xl\\media\\a.bin", "data", 14});
  WriteSeed(folder, "package.zip", package.Archive("comment"));
  WriteSeed(folder, "empty.zip", TestZipWriter().Archive());
  for (const std::string& name : wv::test::HostileWorkbookNames())
    WriteSeed(folder, "hostile-" + name + ".xlsx", wv::test::HostileWorkbook(name, 1));
}

// The crafted worksheet parts of the costly workbooks, at sizes that suit the XML target.
void WriteHostileXmlSeeds(const fs::path& folder) {
  WriteSeed(folder, "hostile-prefix-nesting.xml", wv::test::NestedPrefixDeclarations(1000));
  WriteSeed(folder, "hostile-lang-space-scopes.xml", wv::test::LongLangUnderSpaceScopes(4000, 250));
  WriteSeed(folder, "hostile-deep-nesting.xml", wv::test::DeepNesting(20000));
  WriteSeed(folder, "hostile-ampersand-escapes.xml", wv::test::RepeatedAmpersandEscapes(4000));
}

void WriteCorpusSeeds(const fs::path& corpus, const fs::path& zipFolder, const fs::path& xmlFolder,
                      const fs::path& cfbFolder) {
  for (const auto& file : fs::directory_iterator(corpus)) {
    if (file.path().extension() != ".xlsx" || file.file_size() > MaxSeedSize)
      continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    WriteSeed(zipFolder, file.path().filename().string(), bytes.str());
    if (wv::TwbCompoundFile::HasSignature(bytes.str()))
      WriteSeed(cfbFolder, file.path().filename().string(), bytes.str());
    wv::TwbMemoryStream stream(bytes.str());
    try {
      wv::TwbZIPReader reader(stream);
      int part = 0;
      for (const wv::TwbZIPFileEntry& entry : reader.Files()) {
        if (entry.OriginalSize > static_cast<std::int32_t>(MaxSeedSize / 4) ||
            !entry.Name.ends_with(".xml"))
          continue;
        wv::TwbMemoryStream target;
        reader.Extract(entry, target);
        WriteSeed(xmlFolder, file.path().stem().string() + "-" + std::to_string(part++) + ".xml",
                  std::string(target.Bytes()));
      }
    } catch (const wv::Exception&) {
      // A damaged workbook is still a good seed for the package target.
    }
  }
}

// Compound files as the encrypted-workbook target meets them: streams in mini sectors and in
// regular sectors, an agile description, one without the package stream and one without any.
void WriteCompoundFileSeeds(const fs::path& folder) {
  using wv::test::WriteCompoundFile;
  const std::string agile =
      std::string("\x04\0\x04\0\x40\0\0\0", 8) +
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<encryption "
      "xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
      "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\"><keyData "
      "saltSize=\"16\" blockSize=\"16\" keyBits=\"128\" hashSize=\"20\" cipherAlgorithm=\"AES\" "
      "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA1\" "
      "saltValue=\"AAECAwQFBgcICQoLDA0ODw==\"/><keyEncryptors><keyEncryptor "
      "uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\"><p:encryptedKey "
      "spinCount=\"1\" saltSize=\"16\" blockSize=\"16\" keyBits=\"128\" hashSize=\"20\" "
      "cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA1\" "
      "saltValue=\"AAECAwQFBgcICQoLDA0ODw==\" "
      "encryptedVerifierHashInput=\"AAECAwQFBgcICQoLDA0ODw==\" "
      "encryptedVerifierHashValue=\"AAECAwQFBgcICQoLDA0ODwABAgMEBQYHCAkKCwwNDg8=\" "
      "encryptedKeyValue=\"AAECAwQFBgcICQoLDA0ODw==\"/></keyEncryptor></keyEncryptors></"
      "encryption>";
  const std::string package = std::string("\x10\x10\0\0\0\0\0\0", 8) + std::string(4112, 'p');
  WriteSeed(folder, "agile.cfb",
            WriteCompoundFile({{"EncryptionInfo", agile}, {"EncryptedPackage", package}}).Bytes);
  WriteSeed(folder, "no-package.cfb", WriteCompoundFile({{"EncryptionInfo", agile}}).Bytes);
  WriteSeed(folder, "empty.cfb", WriteCompoundFile({}).Bytes);
}

// Raw deflate of a piece that ends on a byte boundary and refers to nothing before it, so
// that pieces can be joined and repeated; the last one ends the data.
std::string DeflatePiece(std::string_view data, bool last) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  std::string out(deflateBound(&stream, data.size()) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
    throw std::runtime_error("deflate failed");
  return out;
}

// A workbook whose shared strings are `count` different texts of `length` letters each: a
// reader must really hold them all, `count` * `length` bytes, from a package of about a
// thousandth of that. It is no seed but the input the fuzz limits must refuse.
std::string CostlyWorkbook(std::size_t count, std::size_t length) {
  const std::map<std::string, std::string> parts =
      wv::test::TXLSXPackage(
          {{"Sheet1",
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>"}})
          .SharedStrings("<si/>")
          .Parts();
  wv::test::TestZipWriter writer;
  for (const auto& [name, xml] : parts) {
    if (name != "xl/sharedStrings.xml") {
      writer.Deflated(name, xml);
      continue;
    }
    const std::string filler(length, 'a');
    const std::string packedFiller = DeflatePiece(filler, false);
    const auto crcOf = [](std::string_view text) {
      return crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    };
    const uLong fillerCRC = crcOf(filler);
    std::string packed;
    uLong crc = 0;
    std::uint64_t size = 0;
    const auto add = [&](std::string_view text, bool last) {
      packed += DeflatePiece(text, last);
      crc = crc32_combine(crc, crcOf(text), static_cast<z_off_t>(text.size()));
      size += text.size();
    };
    add("<sst xmlns=\"" + std::string(wv::test::MainNamespace) + "\">", false);
    for (std::size_t i = 0; i < count; ++i) {
      char number[32];
      std::snprintf(number, sizeof number, "<si><t>%zu ", i);
      add(number, false);
      packed += packedFiller;
      crc = crc32_combine(crc, fillerCRC, static_cast<z_off_t>(filler.size()));
      size += filler.size();
      add("</t></si>", false);
    }
    add("</sst>", true);
    writer.Packed(name, packed, static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(crc));
  }
  return writer.Archive();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds OUTPUT_FOLDER CORPUS_FOLDER\n";
    return 2;
  }
  const fs::path output = argv[1];
  fs::remove_all(output);
  const fs::path zipFolder = output / "zip";
  const fs::path xmlFolder = output / "xml";
  fs::create_directories(zipFolder);
  fs::create_directories(xmlFolder);
  const fs::path cfbFolder = output / "cfb";
  fs::create_directories(cfbFolder);
  WriteCompoundFileSeeds(cfbFolder);
  const fs::path formulaFolder = output / "formula";
  fs::create_directories(formulaFolder);
  int formula = 0;
  for (const char* text : FormulaSeeds)
    WriteSeed(formulaFolder, "seed" + std::to_string(formula++) + ".txt", text);
  WriteZipSeeds(zipFolder);
  int index = 0;
  for (const char* xml : XmlSeeds)
    WriteSeed(xmlFolder, "seed" + std::to_string(index++) + ".xml", xml);
  WriteHostileXmlSeeds(xmlFolder);
  const fs::path costlyFolder = output / "costly";
  fs::create_directories(costlyFolder);
  WriteSeed(costlyFolder, "shared-strings-1GB.xlsx", CostlyWorkbook(1024, 1 << 20));
  if (fs::is_directory(argv[2]))
    WriteCorpusSeeds(argv[2], zipFolder, xmlFolder, cfbFolder);
  return 0;
}
