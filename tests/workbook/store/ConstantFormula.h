#pragma once
// A formula as the formula layer would hand it to a cell: fixed source text and value.

#include "wbCellFormula.h"

namespace wv {

class TConstantFormula final : public TwbCellFormula {
public:
  explicit TConstantFormula(TwbVariant value) : FValue(std::move(value)) {}
  std::string SourceText() const override { return "=SUM(A1:A3)"; }
  TwbVariant Value() const override { return FValue; }

private:
  TwbVariant FValue;
};

} // namespace wv
