#pragma once
// The f element of a worksheet cell: a formula of its own, or a shared or array one.

#include "wbXLSXWorksheetAttributes.h"
#include "wbXMLNodeHandler.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

class TwbXLSXWorksheetCellHandler;

class TwbXLSXWorksheetCellFormulaHandler final : public TwbXMLNodeHandler {
public:
  explicit TwbXLSXWorksheetCellFormulaHandler(TwbXLSXWorksheetCellHandler& cell) : FCell(cell) {}
  void OnAttributes(TwbXmlReader& reader) override;
  void OnText(TwbXmlReader& reader) override;
  void OnEnd() override;

  // An f element starts; its text follows, and OnEnd applies it.
  void Open(const TwbXLSXFormulaAttributes& attributes);
  void SetExpression(std::string_view text) { FExpression.assign(text); }

private:
  TwbXLSXWorksheetCellHandler& FCell;
  std::string FExpression;
  std::string FReference;
  bool FIsArray = false;
  std::int32_t FSharedIndex = -1;
};

} // namespace wv
