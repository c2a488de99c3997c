#pragma once
// The .xlsx reader: finds the workbook part through the package relationships and reads it,
// with the styles, shared strings and worksheets it names, into the workbook. The lists it
// fills (strings, styles, formulas) live only for one load; what they point to belongs to the
// workbook's tables. A report of a kind the reader ignores changes nothing; any other report
// ends the load with EwbReaderError carrying the message.

#include "wbCellStyleHandle.h"
#include "wbFormulaLayer.h"
#include "wbPackage.h"
#include "wbSharedString.h"
#include "wbStream.h"
#include "wbXLSXRelationships.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wv {

class TwbWorksheet;
class TwbCell;
class TwbWorkbook;

enum TwbMessageType : std::uint8_t { ssmtError, ssmtWarning, ssmtHint };

// A set of message kinds: bit (1 << kind).
using TwbMessageTypes = std::uint8_t;

constexpr TwbMessageTypes MessageTypeSet(TwbMessageType type) noexcept {
  return static_cast<TwbMessageTypes>(1u << type);
}
constexpr TwbMessageTypes AllMessageTypes =
    MessageTypeSet(ssmtError) | MessageTypeSet(ssmtWarning) | MessageTypeSet(ssmtHint);

// A formula met in a worksheet, installed once every sheet has been read.
struct TwbXLSXFormulaEntry {
  TwbCell* Cell = nullptr;
  // "=" and the text; empty for a dependent of a shared formula.
  std::string Expression;
  std::int32_t SharedIndex = -1;
  std::optional<TwbCellArea> ArrayArea;
  // The value the producing program stored with the cell, kept for the formula layer.
  TwbVariant StoredValue;
};

class TwbXLSXReader final {
public:
  // Opens the package at once, over workbook bytes the caller keeps alive: a stream that is
  // no archive fails here.
  TwbXLSXReader(TwbWorkbook& workbook, TwbMemoryStream& stream);
  // Over a package the reader owns (a decrypted workbook).
  TwbXLSXReader(TwbWorkbook& workbook, std::unique_ptr<TwbMemoryStream> stream);
  TwbXLSXReader(const TwbXLSXReader&) = delete;
  TwbXLSXReader& operator=(const TwbXLSXReader&) = delete;
  ~TwbXLSXReader();

  // Reads the whole document into the workbook; raises on failure.
  void ReadData();

  TwbWorkbook& Workbook() const noexcept { return FWorkbook; }
  // Warnings only, unless changed.
  void SetIgnoreMessages(TwbMessageTypes types) noexcept { FIgnoreMessages = types; }
  // Raises EwbReaderError with the message unless its kind is ignored.
  void DoMessage(TwbMessageType type, const std::string& message) const;
  void DoError(const std::string& message) const { DoMessage(ssmtError, message); }

  // Told how far the reading has come, in percent, each time that changes; none by default.
  void SetOnProgress(std::function<void(int)> onProgress) { FOnProgress = std::move(onProgress); }
  bool HasOnProgress() const noexcept { return static_cast<bool>(FOnProgress); }

  // The relationships of a part (the empty name: of the package); empty when it has none.
  std::unique_ptr<TwbXLSXRelationships> GetFileRelationships(const std::string& ownerFileName);
  // Whether the relationships name a workbook part of a spreadsheet content type, and which.
  bool FindWorkbookFileName(const TwbXLSXRelationships& rels, std::string& fileName);
  // Whether the package names a workbook part, its relationships and content types read with
  // every message ignored and then forgotten, so that ReadData reads them as if first; raises
  // only what reading the parts raises.
  bool NamesWorkbookPart();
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
  std::vector<TwbRef<TwbFontHandle>>& Fonts() noexcept { return FFonts; }
  std::vector<TwbRef<TwbBrushHandle>>& Fills() noexcept { return FFills; }
  std::vector<TwbRef<TwbBordersHandle>>& Borders() noexcept { return FBorders; }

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
  void SetSharedFormulaMaster(const TwbWorksheet& sheet, std::int32_t sharedIndex, TwbCell& cell);

private:
  void ResolveFormulas();
  // Tells a percentage (0 to 100) beyond the last one told.
  void DoProgress(int percent);

  TwbWorkbook& FWorkbook;
  std::unique_ptr<TwbMemoryStream> FOwnedStream; // before FPackage, which reads from it
  TwbPackage FPackage;
  TwbMessageTypes FIgnoreMessages = MessageTypeSet(ssmtWarning);
  std::function<void(int)> FOnProgress;
  int FProgress = -1;
  std::optional<std::unordered_map<std::string, std::string>> FContentTypeIndex;
  std::vector<TwbSharedStringRef> FSharedStrings;
  std::vector<TwbCellStyleRef> FStyles;
  std::vector<TwbFormatRef> FFormats;
  std::vector<TwbRef<TwbFontHandle>> FFonts;
  std::vector<TwbRef<TwbBrushHandle>> FFills;
  std::vector<TwbRef<TwbBordersHandle>> FBorders;
  TwbFontData FDefaultFontData;
  std::vector<TwbXLSXFormulaEntry> FFormulas;
  bool FScanRows = true;
  std::int64_t FBytesRead = 0;
  std::int64_t FPackageSize = -1; // counted when first needed
  std::map<std::pair<const TwbWorksheet*, std::int32_t>, TwbCell*> FSharedFormulaMasters;
};

} // namespace wv
