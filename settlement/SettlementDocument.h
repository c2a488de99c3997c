#pragma once
// What the settlement import sends for a loaded workbook: the header check of the active
// sheet, one object per data row with the texts of columns A to O, and the document text.
// The window and the command-line tool both make the document here, so a file checked with
// the tool gives exactly what an import would send.

#include "Exception.h"

#include <functional>
#include <string>
#include <string_view>

namespace wv {

class TwbWorkbook;
struct TwbLoadWarning;

// A failure after the workbook has loaded: its message starts with "Err - ".
class ESettlementImportError : public Exception {
public:
  explicit ESettlementImportError(const std::string& message, bool serverLost = false)
      : Exception("Err - " + message), FServerLost(serverLost) {}
  // Whether the company server was lost while the lines were sent: the log may or may not
  // hold them, so what a window shows of it may be out of date.
  bool ServerLost() const noexcept { return FServerLost; }

private:
  bool FServerLost;
};

// The file's name: what follows the last "\", "/" or ":" of the path.
std::string SettlementFileName(std::string_view path);

// Whether the file name ends in ".xlsx", in any letter case.
bool HasWorkbookExtension(std::string_view path);

// A part whose XML broke, in the user's terms: "Fisierul este deteriorat: " and the part's
// name, then the line and position when known.
std::string DamagedPartText(const TwbLoadWarning& warning);

// The document text for the workbook's active sheet; `path` gives every object its file
// name. Fails with ESettlementImportError when a part the sheet's texts come from ended
// early (its worksheet, the shared strings, the styles, the workbook part or their
// relationships), on a wrong header, or on a missing row or cell. `progress`, when given, is
// told the share of the rows written, in percent, each time it grows, so a window can stay
// painted meanwhile.
std::string SettlementDocument(const TwbWorkbook& workbook, std::string_view path,
                               const std::function<void(int)>& progress = {});

// The same text handed to `write` in pieces, without ever holding it whole; nothing is
// written when the document fails.
void WriteSettlementDocument(const TwbWorkbook& workbook, std::string_view path,
                             const std::function<void(std::string_view)>& write,
                             const std::function<void(int)>& progress = {});

} // namespace wv
