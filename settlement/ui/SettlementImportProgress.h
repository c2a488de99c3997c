#pragma once
// The import window while a settlement workbook is imported: a modal progress dialog without
// Cancel that says what the import is doing (reading the workbook, with its percentage;
// preparing the lines, with theirs; the server storing them; reading the log again) and
// handles the window's events each time it is told, so the window stays painted and takes no
// input.

#include "ModalProgress.h"
#include "SettlementImport.h"

#include <QString>
#include <cstdint>

namespace wv {

// "Se salveaza N linii in baza de date...", for every import that stores lines.
QString StoringLinesText(std::int64_t lines);

class TSettlementImportProgress {
public:
  explicit TSettlementImportProgress(QWidget* parent);

  void Show(const TSettlementImportStep& step);

private:
  // Held here and parented to the window, which outlives it: it leaves the window as it goes.
  TModalProgress FDialog;
};

} // namespace wv
