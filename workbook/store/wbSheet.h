#pragma once
// A sheet of the workbook: a caption, its position, visibility and whether it is active.

#include <string>

namespace wv {

class TwbWorkbook;

class TwbSheet {
public:
  explicit TwbSheet(TwbWorkbook& workbook) noexcept : FWorkbook(workbook) {}
  TwbSheet(const TwbSheet&) = delete;
  TwbSheet& operator=(const TwbSheet&) = delete;
  virtual ~TwbSheet() = default;

  TwbWorkbook& Workbook() const noexcept { return FWorkbook; }
  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }
  // Position in the workbook's sheet list.
  int Index() const noexcept;
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool value) noexcept { FVisible = value; }
  bool Active() const noexcept;
  // Making a sheet active selects it as the active sheet (or the nearest visible one).
  void SetActive(bool value);

private:
  TwbWorkbook& FWorkbook;
  std::string FCaption;
  bool FVisible = true;
};

} // namespace wv
