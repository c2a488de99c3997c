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
};

// A template reads like a workbook.
class TwbSpreadSheetXLTXFormat final : public TwbSpreadSheetXLSXFormat {
public:
  std::string GetDescription() const override { return "Excel Template"; }
  std::string GetExt() const override { return ".xltx"; }
};

// What loading an encrypted workbook raises: decrypting one is not supported.
inline constexpr const char* EncryptedWorkbookMessage =
    "The workbook is password-protected; reading password-protected workbooks is not "
    "supported";

// Whether the bytes are an encrypted workbook: a compound file holding both an
// "EncryptionInfo" and an "EncryptedPackage" stream.
bool IsEncryptedWorkbook(std::string_view bytes) noexcept;

} // namespace wv
