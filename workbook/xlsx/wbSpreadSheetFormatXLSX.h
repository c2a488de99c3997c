#pragma once
// The .xlsx document format of the load frame: recognises a workbook package by its
// content and makes the reader for it.

#include "wbSpreadSheetFormatsRepository.h"

namespace wv {

class TwbSpreadSheetXLSXFormat : public TwbSpreadSheetCustomFormat {
public:
  // A workbook package whose relationships name a workbook part, or an encrypted workbook.
  // Never raises; the stream's position is kept.
  bool CanReadFromStream(TwbMemoryStream& stream) const override;
  bool HasReader() const override { return true; }
  std::unique_ptr<TwbSpreadSheetCustomReader> CreateReader(TwbCustomSpreadSheet& spreadSheet,
                                                           TwbMemoryStream& stream) const override;
  std::string GetDescription() const override { return "Excel Workbook"; }
  std::string GetExt() const override { return ".xlsx"; }

  // Whether the readers it makes scan plain rows straight from the XML bytes (on by default);
  // off, every row is read node by node, which must give the same workbook.
  bool ScanRows() const noexcept { return FScanRows; }
  void SetScanRows(bool scan) noexcept { FScanRows = scan; }

private:
  bool FScanRows = true;
};

// A template reads like a workbook.
class TwbSpreadSheetXLTXFormat final : public TwbSpreadSheetXLSXFormat {
public:
  std::string GetDescription() const override { return "Excel Template"; }
  std::string GetExt() const override { return ".xltx"; }
};

} // namespace wv
