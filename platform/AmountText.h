#pragma once
// Amounts and counts as the program writes them for the bookkeeper: one form everywhere (the
// grids, the reports, the messages).

#include <string>

namespace wv {

// An amount with the regional decimal separator: two decimals, and up to the four the log
// keeps where the value has them; thousands grouped when asked (for reading, not for a
// spreadsheet to parse).
std::string AmountText(double value, bool grouped);

// "1 incasare", "3 incasari": a count with its noun.
std::string CountText(int count, const char* one, const char* many);

} // namespace wv
