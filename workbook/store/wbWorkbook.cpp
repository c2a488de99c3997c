#include "wbWorkbook.h"

#include "Exception.h"
#include "wbTextCase.h"

#include <algorithm>
#include <utility>

namespace wv {
namespace {

constexpr std::size_t MaxCaptionLength = 31;

} // namespace

TwbWorkbook::TwbWorkbook() : FDefaultCellStyle(FCellStyles) {}

TwbWorkbook::~TwbWorkbook() = default;

TwbSheet* TwbWorkbook::Sheets(int index) const noexcept {
  return index >= 0 && index < SheetCount() ? FSheets[static_cast<std::size_t>(index)].get()
                                            : nullptr;
}

int TwbWorkbook::IndexOfSheet(const TwbSheet& sheet) const noexcept {
  for (int i = 0; i < SheetCount(); ++i)
    if (FSheets[static_cast<std::size_t>(i)].get() == &sheet)
      return i;
  return -1;
}

TwbSheet* TwbWorkbook::GetSheetByName(const std::string& caption) const noexcept {
  for (const auto& sheet : FSheets)
    if (SameTextIgnoringCase(sheet->Caption(), caption))
      return sheet.get();
  return nullptr;
}

TwbSheet* TwbWorkbook::AddSheet(const std::string& caption, TwbSheetFactory kind) {
  if (TwbSheet* existing = GetSheetByName(caption))
    return existing;
  std::unique_ptr<TwbSheet> sheet = kind ? kind(*this) : std::make_unique<TwbWorksheet>(*this);
  sheet->SetCaption(ValidCaption(caption));
  FSheets.push_back(std::move(sheet));
  if (FActiveSheetIndex == -1)
    SetActiveSheetIndex(0);
  return FSheets.back().get();
}

// An empty caption becomes the first free "SheetN"; a long one is cut to 31 characters,
// and numbered when the cut one is taken.
std::string TwbWorkbook::ValidCaption(const std::string& caption) const {
  if (caption.empty()) {
    for (int n = 1;; ++n)
      if (std::string name = "Sheet" + std::to_string(n); !GetSheetByName(name))
        return name;
  }
  if (CodePointCount(caption) <= MaxCaptionLength)
    return caption;
  std::string cut = LeftCodePoints(caption, MaxCaptionLength);
  for (int n = 1; GetSheetByName(cut); ++n) {
    const std::string number = std::to_string(n);
    cut = LeftCodePoints(caption, MaxCaptionLength - number.size()) + number;
  }
  return cut;
}

void TwbWorkbook::SetActiveSheetIndex(int index) noexcept {
  int effective = -1;
  for (int i = 0; i < SheetCount(); ++i) {
    if (!FSheets[static_cast<std::size_t>(i)]->Visible())
      continue;
    if (i <= index || effective == -1)
      effective = i;
    if (i >= index)
      break;
  }
  FActiveSheetIndex = effective;
}

TwbWorksheet* TwbWorkbook::ActiveSheetAsTable() const {
  TwbSheet* sheet = ActiveSheet();
  if (!sheet)
    return nullptr;
  auto* table = dynamic_cast<TwbWorksheet*>(sheet);
  if (!table)
    throw EInvalidCast("Invalid class typecast");
  return table;
}

void TwbWorkbook::ClearAll() {
  while (!FSheets.empty())
    FSheets.pop_back();
  FDefaultCellStyle.Reset();
  FActiveSheetIndex = -1;
  FLoadWarnings.clear();
}

TwbWorkbookContent TwbWorkbook::TakeContent() {
  TwbWorkbookContent content;
  content.Sheets = std::move(FSheets);
  FSheets.clear();
  content.ActiveSheetIndex = std::exchange(FActiveSheetIndex, -1);
  content.OptionsView = FOptionsView;
  content.DefaultStyle = MakeRef<TwbCellStyleHandle>(FCellStyles.DefaultStyle()->Data());
  FDefaultCellStyle.Reset();
  content.LoadWarnings = std::exchange(FLoadWarnings, {});
  return content;
}

void TwbWorkbook::RestoreContent(TwbWorkbookContent content) {
  ClearAll();
  FSheets = std::move(content.Sheets);
  FActiveSheetIndex = content.ActiveSheetIndex;
  FOptionsView = content.OptionsView;
  FDefaultCellStyle.SetHandle(*content.DefaultStyle);
  FLoadWarnings = std::move(content.LoadWarnings);
}

int TwbSheet::Index() const noexcept {
  return FWorkbook.IndexOfSheet(*this);
}

bool TwbSheet::Active() const noexcept {
  return FWorkbook.ActiveSheetIndex() == Index();
}

void TwbSheet::SetActive(bool value) {
  // Only a sheet can be made active; a sheet stops being active when another one is.
  if (value)
    FWorkbook.SetActiveSheetIndex(Index());
}

} // namespace wv
