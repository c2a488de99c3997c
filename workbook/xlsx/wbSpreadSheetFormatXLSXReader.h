#pragma once
// The .xlsx reader: finds the workbook part through the package relationships and reads it,
// with the styles, shared strings and worksheets it names, into the spreadsheet. The lists
// it fills (strings, styles, formulas) live only for one load; what they point to belongs
// to the workbook's tables.

#include "wbFormulaLayer.h"
#include "wbSpreadSheetCoreStyles.h"
#include "wbSpreadSheetPackedFileFormatCore.h"
#include "wbSpreadSheetReaderCore.h"
#include "wbSpreadSheetSharedStrings.h"
#include "wbXLSXRelationships.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wv {

class TwbSpreadSheetTableView;
class TwbSpreadSheetCell;

// A formula met in a worksheet, installed once every sheet has been read.
struct TwbXLSXFormulaEntry {
  TwbSpreadSheetCell* Cell = nullptr;
  // "=" and the text; empty for a dependent of a shared formula.
  std::string Expression;
  std::int32_t SharedIndex = -1;
  std::optional<TwbCellArea> ArrayArea;
  // The value the producing program stored with the cell, kept for the formula layer.
  TwbVariant StoredValue;
};

class TwbSpreadSheetXLSXReader final : public TwbSpreadSheetCustomReader {
public:
  // Opens the package at once: a stream that is no archive fails here.
  TwbSpreadSheetXLSXReader(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream);
  // Over a package the reader owns (a decrypted workbook).
  TwbSpreadSheetXLSXReader(TwbCustomSpreadSheet& spreadSheet,
                           std::unique_ptr<TwbMemoryStream> stream);
  ~TwbSpreadSheetXLSXReader() override;

  void ReadData() override;

  // The relationships of a part (the empty name: of the package); empty when it has none.
  std::unique_ptr<TwbXLSXRelationships> GetFileRelationships(const std::string& ownerFileName);
  // Whether the relationships name a workbook part of a spreadsheet content type, and which.
  bool FindWorkbookFileName(const TwbXLSXRelationships& rels, std::string& fileName);
  // The content type "[Content_Types].xml" gives the part ("/" and its name), or "".
  std::string GetContentType(const std::string& fileName);

  // The part's bytes, unpacked as they are read; a missing part is reported as an error
  // (nullptr when the report does not raise).
  std::unique_ptr<TwbByteSource> OpenFile(const std::string& fileName);
  // The part's share of the package when progress is told.
  std::int64_t PartSize(const std::string& fileName) const {
    return FPackage.ClaimedSize(fileName);
  }
  bool FileExists(const std::string& fileName) const { return FPackage.FileExists(fileName); }

  std::vector<TwbSharedStringRef>& SharedStrings() noexcept { return FSharedStrings; }
  std::vector<TwbCellStyleRef>& Styles() noexcept { return FStyles; }
  std::vector<TwbFormatRef>& Formats() noexcept { return FFormats; }
  std::vector<TwbRef<TwbSpreadSheetFontHandle>>& Fonts() noexcept { return FFonts; }
  std::vector<TwbRef<TwbSpreadSheetBrushHandle>>& Fills() noexcept { return FFills; }
  std::vector<TwbRef<TwbSpreadSheetBordersHandle>>& Borders() noexcept { return FBorders; }

  // The font a run must differ from to be kept: the styles part's first font.
  const TwbFontData& DefaultFontData() const noexcept { return FDefaultFontData; }
  void SetDefaultFontData(TwbFontData data) { FDefaultFontData = std::move(data); }

  std::vector<TwbXLSXFormulaEntry>& Formulas() noexcept { return FFormulas; }

  // Whether worksheets scan plain rows straight from the XML bytes (TwbXLSXRowScanner).
  bool ScanRows() const noexcept { return FScanRows; }
  void SetScanRows(bool scan) noexcept { FScanRows = scan; }

  // The progress of the load, told when one is asked for: the parts read so far and
  // `percent` of the part of `partSize` bytes being read, against the unpacked size of the
  // whole package.
  void PartProgress(std::int64_t partSize, int percent);
  void PartRead(std::int64_t partSize);
  // Remembers the master cell of a shared formula of a sheet; a later one replaces it.
  void SetSharedFormulaMaster(const TwbSpreadSheetTableView& sheet, std::int32_t sharedIndex,
                              TwbSpreadSheetCell& cell);

private:
  void ResolveFormulas();

  TwbSpreadSheetPackage FPackage;
  std::optional<std::unordered_map<std::string, std::string>> FContentTypeIndex;
  std::vector<TwbSharedStringRef> FSharedStrings;
  std::vector<TwbCellStyleRef> FStyles;
  std::vector<TwbFormatRef> FFormats;
  std::vector<TwbRef<TwbSpreadSheetFontHandle>> FFonts;
  std::vector<TwbRef<TwbSpreadSheetBrushHandle>> FFills;
  std::vector<TwbRef<TwbSpreadSheetBordersHandle>> FBorders;
  TwbFontData FDefaultFontData;
  std::vector<TwbXLSXFormulaEntry> FFormulas;
  bool FScanRows = true;
  std::int64_t FBytesRead = 0;
  std::int64_t FPackageSize = -1; // counted when first needed
  std::map<std::pair<const TwbSpreadSheetTableView*, std::int32_t>, TwbSpreadSheetCell*>
      FSharedFormulaMasters;
};

} // namespace wv
