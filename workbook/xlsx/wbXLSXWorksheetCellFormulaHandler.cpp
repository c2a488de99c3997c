/*
 * Reads one f element of a cell and hands the formula to the cell handler when the element ends.
 * Open takes the type, ref and si texts and clears the expression, so no state carries over
 * between cells. OnText keeps the text as the expression, and OnEnd passes it all to ApplyFormula.
 */
#include "wbXLSXWorksheetCellFormulaHandler.h"

#include "AsciiCase.h"
#include "wbXLSXText.h"
#include "wbXLSXWorksheetCellHandler.h"
#include "wbXMLReader.h"
#include "wbXMLReaderUtils.h"

namespace wv {

void TwbXLSXWorksheetCellFormulaHandler::OnAttributes(TwbXmlReader& reader) {
  Open({reader.GetAttribute("t"), reader.GetAttribute("ref"), reader.GetAttribute("si")});
}

void TwbXLSXWorksheetCellFormulaHandler::Open(const TwbXLSXFormulaAttributes& attributes) {
  FExpression.clear();
  FIsArray = SameAsciiTextIgnoringCase(attributes.Type, "array");
  FReference.assign(attributes.Reference);
  // A si counts only when t is shared; otherwise, as with no si at all, the group index stays -1.
  FSharedIndex = SameAsciiTextIgnoringCase(attributes.Type, "shared")
                     ? DecodeInteger(attributes.SharedIndex, -1)
                     : -1;
}

void TwbXLSXWorksheetCellFormulaHandler::OnText(TwbXmlReader& reader) {
  FExpression = reader.ActualValue();
}

void TwbXLSXWorksheetCellFormulaHandler::OnEnd() {
  FCell.ApplyFormula(std::move(FExpression), FIsArray, FSharedIndex, FReference);
  // A moved-from string is valid but its contents are unspecified, so clearing it gives the next f
  // element an empty start.
  FExpression.clear();
}

} // namespace wv
