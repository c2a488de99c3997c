#include "wbCellStyleHandle.h"

#include "wbHashBuffer.h"

namespace wv {

bool TwbCellStyleData::operator==(const TwbCellStyleData& other) const {
  return AlignHorz == other.AlignHorz && AlignHorzIndent == other.AlignHorzIndent &&
         AlignVert == other.AlignVert && Rotation == other.Rotation && States == other.States &&
         Font.Get() == other.Font.Get() && DataFormat.Get() == other.DataFormat.Get() &&
         Brush.Get() == other.Brush.Get() && Borders.Get() == other.Borders.Get();
}

std::uint32_t TwbCellStyleData::Hash() const {
  return (TwbHashBuffer() << AlignHorz << AlignHorzIndent << AlignVert << Font.Get()
                          << DataFormat.Get() << Brush.Get() << Borders.Get() << Rotation << States)
      .Hash();
}

} // namespace wv
