#pragma once
// Values as a formula calculates them: a single value, an array of them, or a reference to
// cells (one or more areas) that the operation using it reads as it needs.

#include "wbFormulaErrors.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace wv {

class TwbWorksheet;

constexpr std::int32_t wbFormulaMaxRows = 1'048'576;
constexpr std::int32_t wbFormulaMaxColumns = 16'384;

// Empty (a blank cell or a missing argument), Boolean, number, text, error.
using TwbFormulaScalar =
    std::variant<std::monostate, bool, double, std::string, TwbFormulaErrorCode>;

struct TwbFormulaArray {
  std::int32_t Rows = 0;
  std::int32_t Columns = 0;
  std::vector<TwbFormulaScalar> Items; // row by row

  const TwbFormulaScalar& At(std::int32_t row, std::int32_t column) const {
    return Items[static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns) +
                 static_cast<std::size_t>(column)];
  }
};

// A block of cells of one worksheet by 0-based indexes, corners included.
struct TwbFormulaArea {
  TwbWorksheet* Sheet = nullptr;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Bottom = 0;
  std::int32_t Right = 0;

  std::int32_t Rows() const noexcept { return Bottom - Top + 1; }
  std::int32_t Columns() const noexcept { return Right - Left + 1; }
  std::int64_t CellCount() const noexcept { return static_cast<std::int64_t>(Rows()) * Columns(); }
};

struct TwbFormulaReference {
  std::vector<TwbFormulaArea> Areas;
};

using TwbFormulaValue = std::variant<TwbFormulaScalar, TwbFormulaArray, TwbFormulaReference>;

inline bool IsError(const TwbFormulaScalar& value) noexcept {
  return std::holds_alternative<TwbFormulaErrorCode>(value);
}

inline bool IsBlank(const TwbFormulaScalar& value) noexcept {
  return std::holds_alternative<std::monostate>(value);
}

} // namespace wv
