#include "SettlementLogCounts.h"

namespace wv {

std::string SettlementLogCountsText(const TSettlementLogCounts& counts) {
  return "Linii noi: " + std::to_string(counts.NewLines) +
         "\nLinii deja in jurnal: " + std::to_string(counts.StoredLines) +
         "\nLinii completate: " + std::to_string(counts.FilledLines);
}

} // namespace wv
