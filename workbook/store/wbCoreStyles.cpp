#include "wbCoreStyles.h"

#include <cstring>

namespace wv {
namespace {

// Hashes plain values by their bytes, in order.
class THashBuffer {
public:
  template <class T> THashBuffer& operator<<(const T& value) {
    std::memcpy(FBytes + FLength, &value, sizeof value);
    FLength += sizeof value;
    return *this;
  }
  std::uint32_t Hash(std::uint32_t initial = 0) const {
    return HashLittle(FBytes, FLength, initial);
  }

private:
  unsigned char FBytes[64] = {};
  std::size_t FLength = 0;
};

} // namespace

std::uint32_t TwbFontData::Hash() const {
  return HashLittle(Name, (THashBuffer() << Size << Style << Color << Charset).Hash());
}

std::uint32_t TwbBrushData::Hash() const {
  return (THashBuffer() << Style << Pattern << BackgroundColor << ForegroundColor).Hash();
}

std::uint32_t TwbBordersData::Hash() const {
  return (THashBuffer() << Styles << Colors).Hash();
}

bool TwbCellStyleData::operator==(const TwbCellStyleData& other) const {
  return AlignHorz == other.AlignHorz && AlignHorzIndent == other.AlignHorzIndent &&
         AlignVert == other.AlignVert && Rotation == other.Rotation && States == other.States &&
         Font.Get() == other.Font.Get() && DataFormat.Get() == other.DataFormat.Get() &&
         Brush.Get() == other.Brush.Get() && Borders.Get() == other.Borders.Get();
}

std::uint32_t TwbCellStyleData::Hash() const {
  return (THashBuffer() << AlignHorz << AlignHorzIndent << AlignVert << Font.Get()
                        << DataFormat.Get() << Brush.Get() << Borders.Get() << Rotation << States)
      .Hash();
}

TwbCellStyles::TwbCellStyles()
    : FDefaultStyle(MakeRef<TwbCellStyleHandle>(CreateStyle()->Data(), true)) {}

TwbCellStyleRef TwbCellStyles::CreateStyle(TwbFontHandle* font, TwbFormatHandle* format,
                                           TwbBrushHandle* brush, TwbBordersHandle* borders) const {
  TwbCellStyleData data;
  data.Font = TwbRef(font ? font : FFonts.DefaultFont());
  data.DataFormat = TwbFormatRef(format ? format : FFormats.DefaultFormat());
  data.Brush = TwbRef(brush ? brush : FBrushes.DefaultBrush());
  data.Borders = TwbRef(borders ? borders : FBorders.DefaultBorders());
  return MakeRef<TwbCellStyleHandle>(std::move(data));
}

TwbCellStyleRef TwbCellStyles::AddStyle(const TwbCellStyleRef& style) {
  if (style->Data() == FDefaultStyle->Data())
    return FDefaultStyle;
  return Intern(style);
}

TwbCellStyleRef TwbCellStyles::StyleWithFormat(const TwbCellStyleHandle& style,
                                               TwbFormatHandle* format) {
  TwbCellStyleData data = style.Data();
  data.DataFormat = TwbFormatRef(format);
  return AddStyle(MakeRef<TwbCellStyleHandle>(std::move(data)));
}

void TwbDefaultCellStyle::SetHandle(const TwbCellStyleHandle& handle) {
  if (&handle != FStyles.DefaultStyle())
    FStyles.DefaultStyle()->Data() = handle.Data();
}

void TwbDefaultCellStyle::Reset() {
  SetHandle(*FStyles.CreateStyle());
}

} // namespace wv
