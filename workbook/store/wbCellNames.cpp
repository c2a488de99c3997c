#include "wbCellNames.h"

namespace wv {

void AppendColumnName(std::string& out, std::int32_t column) {
  char letters[8]; // 26^7 letters' worth covers every non-negative 32-bit index
  int count = 0;
  for (std::int64_t n = std::int64_t{column} + 1; n > 0; n = (n - 1) / 26)
    letters[count++] = static_cast<char>('A' + (n - 1) % 26);
  while (count > 0)
    out += letters[--count];
}

std::string ColumnName(std::int32_t column) {
  std::string name;
  AppendColumnName(name, column);
  return name;
}

void AppendCellName(std::string& out, std::int32_t row, std::int32_t column) {
  AppendColumnName(out, column);
  out += std::to_string(std::int64_t{row} + 1);
}

std::string CellName(std::int32_t row, std::int32_t column) {
  std::string name;
  AppendCellName(name, row, column);
  return name;
}

} // namespace wv
