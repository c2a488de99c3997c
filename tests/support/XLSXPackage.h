#pragma once
// Small workbook packages written in the test: a list of sheets (each a worksheet part or a
// chart sheet), optional styles and shared strings, and hooks to change any part.

#include "TestZipWriter.h"
#include "wbLoadWorkbook.h"
#include "wbWorkbook.h"

#include <map>
#include <string>
#include <vector>

namespace wv::test {

inline constexpr const char* MainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* RelNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct TSheetPart {
  TSheetPart(std::string name, std::string content = "<sheetData/>", std::string attributes = {},
             bool chart = false)
      : Name(std::move(name)), Content(std::move(content)), Attributes(std::move(attributes)),
        Chart(chart) {}

  std::string Name;
  // The worksheet's children (sheetData and the rest); ignored for a chart sheet.
  std::string Content;
  std::string Attributes; // more attributes of the sheet element, e.g. state="hidden"
  bool Chart;
};

// A worksheet part from its children.
std::string WorksheetXml(const std::string& content);

class TXLSXPackage {
public:
  // One empty sheet named Sheet1.
  TXLSXPackage() : TXLSXPackage(std::vector<TSheetPart>{{"Sheet1"}}) {}
  TXLSXPackage(std::initializer_list<TSheetPart> sheets)
      : TXLSXPackage(std::vector<TSheetPart>(sheets)) {}
  explicit TXLSXPackage(std::vector<TSheetPart> sheets);

  // Children of the workbook element besides sheets, e.g. a bookViews element.
  TXLSXPackage& WorkbookExtra(std::string xml);
  TXLSXPackage& Styles(std::string xml);
  TXLSXPackage& SharedStrings(std::string xml);
  // Replaces (or adds, or with an empty text removes) a part by name.
  TXLSXPackage& Part(const std::string& name, std::string xml);
  TXLSXPackage& Without(const std::string& name);

  std::map<std::string, std::string> Parts() const;
  std::string Bytes() const;

private:
  std::vector<TSheetPart> FSheets;
  std::string FWorkbookExtra;
  std::string FStyles;
  std::string FSharedStrings;
  std::map<std::string, std::string> FOverrides;
  std::vector<std::string> FRemoved;
};

// Loads the bytes into the workbook.
void Load(TwbWorkbook& book, const std::string& bytes, const TwbLoadOptions& options = {});

// The text of the cell at an A1 reference on a sheet; "<none>" when there is no cell.
std::string CellText(TwbWorkbook& book, int sheet, const std::string& reference);
TwbCell* CellAt(TwbWorkbook& book, int sheet, const std::string& reference);

// What LoadError gives for bytes that load, and for a failure whose message is empty (which
// the user would see as an empty error box): neither is any message of the program.
inline constexpr const char* Loaded = "(loaded)";
// What a load says of an archive that holds no workbook.
inline constexpr const char* NoWorkbookInTheArchive =
    "Unsupported document format: fisierul este o arhiva ZIP in care nu se gaseste un registru "
    "Excel. Deschideti-l in programul care l-a facut si salvati-l ca registru .xlsx, sau "
    "descarcati-l din nou.";
inline constexpr const char* FailedWithoutMessage = "(failed without a message)";

// The message of the exception loading raises, or one of the two marks above.
std::string LoadError(TwbWorkbook& book, const std::string& bytes,
                      const TwbLoadOptions& options = {});

} // namespace wv::test
