#pragma once
// What the log function did with the lines of a document, as the import window, the fetch
// and the tools say it after an import: in the same words everywhere.

#include <cstdint>
#include <string>

namespace wv {

struct TSettlementLogCounts {
  std::int64_t NewLines = 0;
  std::int64_t StoredLines = 0; // already in the log, filled in or not
  std::int64_t FilledLines = 0; // already in the log, with empty members filled in
};

// "Linii noi: N", "Linii deja in jurnal: N", "Linii completate: N", a line each.
std::string SettlementLogCountsText(const TSettlementLogCounts& counts);

} // namespace wv
