#include "DamagedWorkbooks.h"

#include "SettlementWorkbook.h"

namespace wv::test {

namespace {

constexpr const char* Worksheet = "xl/worksheets/sheet1.xml";
constexpr const char* SharedStrings = "xl/sharedStrings.xml";

// A settlement workbook of two lines whose headers are shared strings, written entry by entry
// so that each entry's place in the archive is known.
struct TWrittenWorkbook {
  TestZipWriter Writer;
  std::vector<std::string> Names;

  TWrittenWorkbook() {
    std::string strings;
    std::string headers = "<row r=\"1\">";
    for (std::size_t c = 0; c < TrendyolHeaders.size(); ++c) {
      strings += "<si><t>" + std::string(TrendyolHeaders[c]) + "</t></si>";
      headers += std::string("<c r=\"") + ColumnLetter(c) + "1\" t=\"s\"><v>" + std::to_string(c) +
                 "</v></c>";
    }
    std::string sheet = SettlementSheet({Line("7001", "Ceai"), Line("7002", "Cana")});
    const std::size_t first = sheet.find("<row r=\"1\">");
    sheet.replace(first, sheet.find("</row>") - first, headers);
    for (const auto& [name, xml] :
         TXLSXPackage({{"Sheet1", sheet}}).SharedStrings(strings).Parts()) {
      Writer.Deflated(name, xml);
      Names.push_back(name);
    }
  }
  std::size_t Index(const std::string& name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
      if (Names[i] == name)
        return i;
    throw std::logic_error("no part named " + name);
  }
};

std::string Damaged(const std::string& part, const std::string& cause) {
  return "Fisierul este deteriorat: " + part + " (" + cause + ")";
}

// The part's deflated data starts with a block of the reserved type, which zlib refuses.
TDamagedDownload BrokenDeflate(const char* part) {
  const TWrittenWorkbook workbook;
  std::string bytes = workbook.Writer.Archive();
  bytes[workbook.Writer.DataOffset(workbook.Index(part))] |= 0x06;
  return {std::string("deflated data of ") + part + " broken", bytes,
          Damaged(part, "datele comprimate nu pot fi citite: invalid block type")};
}

std::vector<TDamagedDownload> MakeDamagedDownloads() {
  const std::string unsupported = "Unsupported document format: fisierul ";
  const std::string resave = "Deschideti-l in Excel si salvati-l ca registru .xlsx.";
  std::vector<TDamagedDownload> downloads = {BrokenDeflate(Worksheet),
                                             BrokenDeflate(SharedStrings)};
  {
    // The CRC-32 of the local header, the one the data is checked against, is off by one bit.
    const TWrittenWorkbook workbook;
    std::string bytes = workbook.Writer.Archive();
    const std::size_t sheet = workbook.Index(Worksheet);
    bytes[workbook.Writer.DataOffset(sheet) - std::string(Worksheet).size() - 30 + 14] ^= 1;
    downloads.push_back(
        {"CRC-32 of the worksheet", bytes, Damaged(Worksheet, "suma de control nu corespunde")});
  }
  {
    const TWrittenWorkbook workbook;
    const std::size_t sheet = workbook.Index(Worksheet);
    downloads.push_back(
        {"cut short in the worksheet",
         workbook.Writer.Archive().substr(0, workbook.Writer.DataOffset(sheet) +
                                                 workbook.Writer.PackedSize(sheet) / 2),
         Damaged(Worksheet, "fisierul se termina inainte de sfarsitul arhivei")});
  }
  downloads.push_back({"empty", "", unsupported + "este gol (0 octeti). Descarcati-l din nou."});
  downloads.push_back(
      {"web page of an expired session",
       "<!DOCTYPE html>\n<html lang=\"tr\"><head><title>Giris</title></head><body></body></html>",
       unsupported + "este o pagina web, nu un registru Excel: de obicei sesiunea din site a "
                     "expirat in timpul descarcarii. Autentificati-va din nou si descarcati din "
                     "nou fisierul."});
  downloads.push_back(
      {"CSV export",
       "Transaction No;Transaction Date;Seller Name\r\n"
       "7001;01.10.2025 10:00;\xC5\x9E\xC4\xB1k SRL\r\n",
       unsupported + "este un text (de exemplu CSV), nu un registru Excel. " + resave});
  downloads.push_back({"old binary workbook",
                       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(1016, '\0'),
                       unsupported +
                           "este un registru Excel vechi (.xls) sau alt document Office in "
                           "format binar, redenumit .xlsx. " +
                           resave});
  return downloads;
}

} // namespace

const std::vector<TDamagedDownload>& DamagedDownloads() {
  static const std::vector<TDamagedDownload> downloads = MakeDamagedDownloads();
  return downloads;
}

} // namespace wv::test
