#pragma once
// The in-memory workbook: its ordered sheets and the workbook-wide tables (shared strings,
// cell styles) that the readers fill and the cell texts read.

#include "Exception.h"
#include "wbSpreadSheetCoreStyles.h"
#include "wbSpreadSheetCustomView.h"
#include "wbSpreadSheetSharedStrings.h"
#include "wbSpreadSheetTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wv {

// A sheet asked for as a kind it is not.
class EInvalidCast : public Exception {
public:
  using Exception::Exception;
};

enum TwbSpreadSheetState : std::uint8_t {
  sssReading = 1,      // a whole load is running
  sssReadingCells = 2, // a worksheet's columns and cells are being read
  sssReadingClipboard = 4,
  sssWriting = 8,
  sssExporting = 16,
  sssChangingReadingDirection = 32
};

enum TwbDateTimeSystem : std::uint8_t { dts1900, dts1904, dtsDefault };

struct TwbSpreadSheetOptionsView {
  TwbDateTimeSystem DateTimeSystem = dtsDefault;
  bool ShowFormulas = false;
};

// A part of the workbook file whose XML broke: the load kept what was read before the break
// and goes on, so the workbook shows what the file holds, but a caller that must not act on
// half a document (the settlement import) refuses it.
struct TwbSpreadSheetLoadWarning {
  std::string PartName; // the part's name in the package, e.g. "xl/sharedStrings.xml"
  std::string Message;  // the XML reader's message, with its line and position
  int LineNumber = 0;   // where the XML broke; 0 when the reader did not say
  int LinePosition = 0;
  int SheetIndex = -1;     // the sheet whose worksheet part it is; -1 for other parts
  bool ContentKept = true; // false for parts read only to check that they are there
};

// The whole document taken out of a workbook: its sheets with their cells, the active
// sheet, the view options and the default cell style. Its styles and strings stay interned
// in the workbook's tables, so it can go back only into the workbook it came from.
struct TwbSpreadSheetContent {
  std::vector<std::unique_ptr<TwbSpreadSheetCustomView>> Sheets;
  int ActiveSheetIndex = -1;
  TwbSpreadSheetOptionsView OptionsView;
  TwbCellStyleRef DefaultStyle;
  std::vector<TwbSpreadSheetLoadWarning> LoadWarnings;
};

// Asks the user for the password of an encrypted workbook; nothing when none is given.
using TwbGetPasswordEvent = std::function<std::optional<std::string>()>;

// Creates a sheet of some kind for AddSheet.
using TwbSheetFactory = std::unique_ptr<TwbSpreadSheetCustomView> (*)(TwbCustomSpreadSheet&);

class TwbCustomSpreadSheet {
public:
  TwbCustomSpreadSheet();
  TwbCustomSpreadSheet(const TwbCustomSpreadSheet&) = delete;
  TwbCustomSpreadSheet& operator=(const TwbCustomSpreadSheet&) = delete;
  ~TwbCustomSpreadSheet();

  TwbSpreadSheetSharedStringTable& StringTable() noexcept { return FStringTable; }
  TwbSpreadSheetCellStyles& CellStyles() noexcept { return FCellStyles; }
  TwbSpreadSheetDefaultCellStyle& DefaultCellStyle() noexcept { return FDefaultCellStyle; }
  TwbSpreadSheetOptionsView& OptionsView() noexcept { return FOptionsView; }
  std::uint8_t State() const noexcept { return FState; }

  // The password an encrypted workbook is tried with first (when not empty), and the event
  // that asks for one when neither it nor the default password opens the workbook.
  const std::string& Password() const noexcept { return FPassword; }
  void SetPassword(std::string password) { FPassword = std::move(password); }
  const TwbGetPasswordEvent& OnGetPassword() const noexcept { return FOnGetPassword; }
  void SetOnGetPassword(TwbGetPasswordEvent event) { FOnGetPassword = std::move(event); }
  void SetState(std::uint8_t state) noexcept { FState = state; }

  int SheetCount() const noexcept { return static_cast<int>(FSheets.size()); }
  // The sheet at that position, or null.
  TwbSpreadSheetCustomView* Sheets(int index) const noexcept;
  int IndexOfSheet(const TwbSpreadSheetCustomView& sheet) const noexcept;
  // The first sheet whose caption equals `caption` ignoring letter case, or null.
  TwbSpreadSheetCustomView* GetSheetByName(const std::string& caption) const noexcept;
  // The sheet named `caption` if there is one; otherwise a new sheet (a worksheet unless
  // `kind` says otherwise) with the caption made valid. The first sheet becomes active.
  TwbSpreadSheetCustomView* AddSheet(const std::string& caption = {},
                                     TwbSheetFactory kind = nullptr);

  int ActiveSheetIndex() const noexcept { return FActiveSheetIndex; }
  // Selects the highest visible sheet not after `index`, else the first visible one, else
  // none (-1).
  void SetActiveSheetIndex(int index) noexcept;
  TwbSpreadSheetCustomView* ActiveSheet() const noexcept { return Sheets(FActiveSheetIndex); }
  // The active sheet as a worksheet; null without an active sheet; EInvalidCast when the
  // active sheet is of another kind.
  TwbSpreadSheetTableView* ActiveSheetAsTable() const;

  // The parts of the loaded document that ended early, in the order they were read; emptied
  // with the document.
  const std::vector<TwbSpreadSheetLoadWarning>& LoadWarnings() const noexcept {
    return FLoadWarnings;
  }
  void AddLoadWarning(TwbSpreadSheetLoadWarning warning) {
    FLoadWarnings.push_back(std::move(warning));
  }

  // Removes every sheet and the load warnings; the shared tables keep only what something
  // still refers to.
  void ClearAll();
  // Takes the document out, leaving the workbook as ClearAll does; a load keeps it to put
  // back when reading fails.
  TwbSpreadSheetContent TakeContent();
  // Replaces the document with content taken from this workbook.
  void RestoreContent(TwbSpreadSheetContent content);

private:
  std::string ValidCaption(const std::string& caption) const;

  TwbSpreadSheetSharedStringTable FStringTable;
  TwbSpreadSheetCellStyles FCellStyles;
  TwbSpreadSheetDefaultCellStyle FDefaultCellStyle;
  TwbSpreadSheetOptionsView FOptionsView;
  std::uint8_t FState = 0;
  std::string FPassword;
  TwbGetPasswordEvent FOnGetPassword;
  int FActiveSheetIndex = -1;
  std::vector<TwbSpreadSheetLoadWarning> FLoadWarnings;
  // Declared last: sheets release their strings and styles before the tables go.
  std::vector<std::unique_ptr<TwbSpreadSheetCustomView>> FSheets;
};

} // namespace wv
