#pragma once
// The styles part: number formats, fonts, fills, borders and the cell formats, which become
// the reader's Styles (one registered cell-style handle per xf of cellXfs, in order). A
// cellXfs item first copies the cellStyleXfs item its xfId names, then takes its own
// attributes.

#include "wbCellStyleHandle.h"
#include "wbXLSXDocumentReader.h"

#include <vector>

namespace wv {

struct TwbXLSXCellStyle {
  TwbDataAlignHorz AlignHorz = ssahGeneral;
  std::int32_t AlignHorzIndent = 0;
  TwbDataAlignVert AlignVert = ssavBottom;
  bool ApplyAlignment = true;
  bool ApplyBorder = true;
  bool ApplyFill = true;
  bool ApplyFont = true;
  bool ApplyNumberFormat = true;
  bool ApplyProtection = true;
  std::int32_t BorderId = -1;
  std::int32_t FillId = -1;
  std::int32_t FontId = -1;
  bool Hidden = false;
  bool Locked = true;
  std::int32_t NumberFormatId = -1;
  std::int32_t Rotation = 0;
  bool ShrinkToFit = false;
  bool WordWrap = false;
};

class TwbXLSXStyleReader final : public TwbXLSXCustomDocumentReader {
public:
  TwbXLSXStyleReader(TwbXLSXReader& owner, std::string fileName)
      : TwbXLSXCustomDocumentReader(owner, std::move(fileName)) {}

protected:
  void RegisterHandlers(TwbXMLPrefixNodeHandlers& handlers) override;
  // Turns every cellXfs item into a registered style of the reader's Styles.
  void AfterRead() override;

private:
  void ReadNumberFormat(TwbXmlReader& reader);
  TwbXMLNodeHandlerPtr CreateCellStyleHandler(TwbXmlReader& reader, bool cellXfs);
  TwbFormatHandle* FindNumberFormat(std::int32_t id) const;

  std::vector<TwbXLSXCellStyle> FCellStyleXF;
  std::vector<TwbXLSXCellStyle> FCellXF;
};

} // namespace wv
