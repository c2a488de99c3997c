#include "SettlementImportProgress.h"

#include <QString>

namespace wv {
namespace {

// "1 linie", "19 linii", "20 de linii": Romanian puts "de" between a number whose last two
// digits are 00 or 20 to 99 and what it counts.
QString Lines(std::int64_t count) {
  if (count == 1)
    return "1 linie";
  const std::int64_t lastTwo = count % 100;
  return QString::number(count) + (count > 0 && (lastTwo == 0 || lastTwo >= 20) ? " de" : "") +
         " linii";
}

QString StepText(const TSettlementImportStep& step) {
  switch (step.Kind) {
  case TSettlementImportStep::ReadingWorkbook:
    return "Se citeste fisierul Excel...";
  case TSettlementImportStep::MakingDocument:
    return "Se pregatesc liniile fisierului pentru trimitere...";
  case TSettlementImportStep::StoringLines:
    return StoringLinesText(step.Lines);
  case TSettlementImportStep::RereadingLog:
    return "Se reciteste jurnalul de incasari...";
  }
  return {};
}

} // namespace

QString StoringLinesText(std::int64_t lines) {
  return "Se salveaza " + Lines(lines) + " in baza de date...";
}

TSettlementImportProgress::TSettlementImportProgress(QWidget* parent)
    : FDialog(parent, "ProgressPreluareFisierExcel", "Preluare fisier Excel", StepText({})) {}

void TSettlementImportProgress::Show(const TSettlementImportStep& step) {
  const bool counted = step.Kind == TSettlementImportStep::ReadingWorkbook ||
                       step.Kind == TSettlementImportStep::MakingDocument;
  FDialog.Show(StepText(step), counted ? step.Percent : 0, counted ? 100 : 0);
}

} // namespace wv
