#include "XLSXPackage.h"

#include "wbXLSXText.h"

#include <algorithm>
#include <stdexcept>

namespace wv::test {

std::string WorksheetXml(const std::string& content) {
  return std::string("<worksheet xmlns=\"") + MainNamespace + "\" xmlns:r=\"" + RelNamespace +
         "\">" + content + "</worksheet>";
}

TXLSXPackage::TXLSXPackage(std::vector<TSheetPart> sheets) : FSheets(std::move(sheets)) {}

TXLSXPackage& TXLSXPackage::WorkbookExtra(std::string xml) {
  FWorkbookExtra = std::move(xml);
  return *this;
}

TXLSXPackage& TXLSXPackage::Styles(std::string xml) {
  FStyles = std::move(xml);
  return *this;
}

TXLSXPackage& TXLSXPackage::SharedStrings(std::string xml) {
  FSharedStrings = std::move(xml);
  return *this;
}

TXLSXPackage& TXLSXPackage::Part(const std::string& name, std::string xml) {
  FOverrides[name] = std::move(xml);
  return *this;
}

TXLSXPackage& TXLSXPackage::Without(const std::string& name) {
  FRemoved.push_back(name);
  return *this;
}

std::map<std::string, std::string> TXLSXPackage::Parts() const {
  std::map<std::string, std::string> parts;
  std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "content-types\"><Override PartName=\"/xl/workbook.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument."
                      "spreadsheetml.sheet.main+xml\"/></Types>";
  parts["[Content_Types].xml"] = types;
  parts["_rels/.rels"] =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      std::string(RelNamespace) + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::string sheets;
  for (std::size_t i = 0; i < FSheets.size(); ++i) {
    const TSheetPart& sheet = FSheets[i];
    const std::string id = "rIdS" + std::to_string(i + 1);
    const std::string file =
        (sheet.Chart ? "chartsheets/sheet" : "worksheets/sheet") + std::to_string(i + 1) + ".xml";
    rels += "<Relationship Id=\"" + id + "\" Type=\"" + RelNamespace +
            (sheet.Chart ? "/chartsheet" : "/worksheet") + "\" Target=\"" + file + "\"/>";
    sheets += "<sheet name=\"" + sheet.Name + "\" sheetId=\"" + std::to_string(i + 1) +
              "\" r:id=\"" + id + "\" " + sheet.Attributes + "/>";
    parts["xl/" + file] = sheet.Chart ? std::string("<chartsheet/>") : WorksheetXml(sheet.Content);
  }
  if (!FStyles.empty()) {
    rels += "<Relationship Id=\"rIdStyles\" Type=\"" + std::string(RelNamespace) +
            "/styles\" Target=\"styles.xml\"/>";
    parts["xl/styles.xml"] =
        "<styleSheet xmlns=\"" + std::string(MainNamespace) + "\">" + FStyles + "</styleSheet>";
  }
  if (!FSharedStrings.empty()) {
    rels += "<Relationship Id=\"rIdStrings\" Type=\"" + std::string(RelNamespace) +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    parts["xl/sharedStrings.xml"] =
        "<sst xmlns=\"" + std::string(MainNamespace) + "\">" + FSharedStrings + "</sst>";
  }
  parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
  parts["xl/workbook.xml"] = "<workbook xmlns=\"" + std::string(MainNamespace) + "\" xmlns:r=\"" +
                             RelNamespace + "\">" + FWorkbookExtra + "<sheets>" + sheets +
                             "</sheets></workbook>";
  for (const auto& [name, xml] : FOverrides)
    parts[name] = xml;
  for (const std::string& name : FRemoved)
    parts.erase(name);
  return parts;
}

std::string TXLSXPackage::Bytes() const {
  std::vector<std::pair<std::string, std::string>> parts;
  for (auto& part : Parts())
    parts.push_back(part);
  return MakeZip(parts);
}

void Load(TwbWorkbook& book, const std::string& bytes, const TwbLoadOptions& options) {
  TwbMemoryStream stream(bytes);
  LoadWorkbook(book, stream, options);
}

std::string LoadError(TwbWorkbook& book, const std::string& bytes, const TwbLoadOptions& options) {
  try {
    Load(book, bytes, options);
  } catch (const std::exception& error) {
    const std::string message = error.what();
    return message.empty() ? FailedWithoutMessage : message;
  }
  return Loaded;
}

TwbCell* CellAt(TwbWorkbook& book, int sheet, const std::string& reference) {
  auto* table = dynamic_cast<TwbWorksheet*>(book.Sheets(sheet));
  const auto position = ParseCellReference(reference);
  if (table == nullptr || !position)
    throw std::invalid_argument("no such sheet or reference");
  TwbRow* row = table->Rows().GetItem(position->Row);
  return row ? row->GetCell(position->Column) : nullptr;
}

std::string CellText(TwbWorkbook& book, int sheet, const std::string& reference) {
  const TwbCell* cell = CellAt(book, sheet, reference);
  return cell ? cell->AsString() : "<none>";
}

} // namespace wv::test
