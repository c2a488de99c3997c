#pragma once
// The import window while a settlement workbook is imported: a modal progress dialog without
// Cancel that says what the import is doing (reading the workbook, with its percentage;
// preparing the lines, with theirs; the server storing them; reading the log again) and
// handles the window's events each time it is told, so the window stays painted and takes no
// input.

#include "SettlementImport.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace wv {

class TModalProgress;

// "Se salveaza N linii in baza de date...", for every import that stores lines.
QString StoringLinesText(std::int64_t lines);

class TSettlementImportProgress {
public:
  explicit TSettlementImportProgress(QWidget* parent);
  ~TSettlementImportProgress();
  TSettlementImportProgress(const TSettlementImportProgress&) = delete;
  TSettlementImportProgress& operator=(const TSettlementImportProgress&) = delete;

  void Show(const TSettlementImportStep& step);

private:
  TModalProgress* FDialog;
};

} // namespace wv
