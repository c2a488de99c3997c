#pragma once
// The in-memory workbook: its ordered sheets and the workbook-wide tables (shared strings,
// cell styles) that the readers fill and the cell texts read.

#include "wbCellStyles.h"
#include "wbDefaultCellStyle.h"
#include "wbErrors.h"
#include "wbSharedStringTable.h"
#include "wbSheet.h"
#include "wbWorkbookContent.h"
#include "wbWorksheet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wv {

enum TwbWorkbookState : std::uint8_t {
  sssReading = 1,     // a whole load is running
  sssReadingCells = 2 // a worksheet's columns and cells are being read
};

// Asks the user for the password of an encrypted workbook; nothing when none is given.
using TwbGetPasswordEvent = std::function<std::optional<std::string>()>;

// Creates a sheet of some kind for AddSheet.
using TwbSheetFactory = std::unique_ptr<TwbSheet> (*)(TwbWorkbook&);

class TwbWorkbook {
public:
  TwbWorkbook();
  TwbWorkbook(const TwbWorkbook&) = delete;
  TwbWorkbook& operator=(const TwbWorkbook&) = delete;
  ~TwbWorkbook();

  TwbSharedStringTable& StringTable() noexcept { return FStringTable; }
  TwbCellStyles& CellStyles() noexcept { return FCellStyles; }
  TwbDefaultCellStyle& DefaultCellStyle() noexcept { return FDefaultCellStyle; }
  TwbWorkbookOptions& OptionsView() noexcept { return FOptionsView; }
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
  TwbSheet* Sheets(int index) const noexcept;
  int IndexOfSheet(const TwbSheet& sheet) const noexcept;
  // The first sheet whose caption equals `caption` ignoring letter case, or null.
  TwbSheet* GetSheetByName(const std::string& caption) const noexcept;
  // The sheet named `caption` if there is one; otherwise a new sheet (a worksheet unless
  // `kind` says otherwise) with the caption made valid. The first sheet becomes active.
  TwbSheet* AddSheet(const std::string& caption = {}, TwbSheetFactory kind = nullptr);

  int ActiveSheetIndex() const noexcept { return FActiveSheetIndex; }
  // Selects the highest visible sheet not after `index`, else the first visible one, else
  // none (-1).
  void SetActiveSheetIndex(int index) noexcept;
  TwbSheet* ActiveSheet() const noexcept { return Sheets(FActiveSheetIndex); }
  // The active sheet as a worksheet; null without an active sheet; EInvalidCast when the
  // active sheet is of another kind.
  TwbWorksheet* ActiveSheetAsTable() const;

  // The parts of the loaded document that ended early, in the order they were read; emptied
  // with the document.
  const std::vector<TwbLoadWarning>& LoadWarnings() const noexcept { return FLoadWarnings; }
  void AddLoadWarning(TwbLoadWarning warning) { FLoadWarnings.push_back(std::move(warning)); }

  // Removes every sheet and the load warnings; the shared tables keep only what something
  // still refers to.
  void ClearAll();
  // Takes the document out, leaving the workbook as ClearAll does; a load keeps it to put
  // back when reading fails.
  TwbWorkbookContent TakeContent();
  // Replaces the document with content taken from this workbook.
  void RestoreContent(TwbWorkbookContent content);

private:
  std::string ValidCaption(const std::string& caption) const;

  TwbSharedStringTable FStringTable;
  TwbCellStyles FCellStyles;
  TwbDefaultCellStyle FDefaultCellStyle;
  TwbWorkbookOptions FOptionsView;
  std::uint8_t FState = 0;
  std::string FPassword;
  TwbGetPasswordEvent FOnGetPassword;
  int FActiveSheetIndex = -1;
  std::vector<TwbLoadWarning> FLoadWarnings;
  // Declared last: sheets release their strings and styles before the tables go.
  std::vector<std::unique_ptr<TwbSheet>> FSheets;
};

} // namespace wv
