#pragma once
// Cell styles and their parts (fonts, brushes, borders, number formats), each interned in a
// registry of the workbook so that cells with the same look share one handle.

#include "wbSpreadSheetFormats.h"

#include <array>
#include <cstdint>
#include <string>

namespace wv {

// An interned handle holding a value; the value may change only before the handle is
// registered, since the registry finds it by the value's hash.
template <class TData> class TwbValueHandle : public TwbHashTableItem {
public:
  using TValue = TData;

  explicit TwbValueHandle(TData data) : FData(std::move(data)) {}

  const TData& Data() const noexcept { return FData; }
  TData& Data() noexcept { return FData; }

protected:
  ~TwbValueHandle() override = default;
  std::uint32_t HashKey() const override { return FData.Hash(); }
  bool IsEqual(const TwbHashTableItem& other) const override {
    return FData == static_cast<const TwbValueHandle&>(other).FData;
  }

private:
  TData FData;
};

enum TwbSpreadSheetFontStyle : std::uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8
};

struct TwbFontData {
  std::string Name = "Calibri";
  int Size = 11;
  std::uint8_t Style = 0; // TwbSpreadSheetFontStyle flags
  std::uint32_t Color = 0xFF000000;
  int Charset = 1; // the default character set
  bool operator==(const TwbFontData&) const = default;
  std::uint32_t Hash() const;
};

enum TwbSpreadSheetFillStyle : std::uint8_t { sfsSolid, sfsPattern };

struct TwbBrushData {
  TwbSpreadSheetFillStyle Style = sfsSolid;
  std::uint8_t Pattern = 0;
  std::uint32_t BackgroundColor = 0; // 0: none
  std::uint32_t ForegroundColor = 0;
  bool operator==(const TwbBrushData&) const = default;
  std::uint32_t Hash() const;
};

enum TwbSpreadSheetBorder : std::uint8_t { bLeft, bTop, bRight, bBottom };

struct TwbBordersData {
  std::array<std::uint8_t, 4> Styles{};  // per TwbSpreadSheetBorder; 0: none
  std::array<std::uint32_t, 4> Colors{}; // 0: automatic
  bool operator==(const TwbBordersData&) const = default;
  std::uint32_t Hash() const;
};

class TwbSpreadSheetFontHandle final : public TwbValueHandle<TwbFontData> {
  using TwbValueHandle::TwbValueHandle;
};
class TwbSpreadSheetBrushHandle final : public TwbValueHandle<TwbBrushData> {
  using TwbValueHandle::TwbValueHandle;
};
class TwbSpreadSheetBordersHandle final : public TwbValueHandle<TwbBordersData> {
  using TwbValueHandle::TwbValueHandle;
};

enum TwbSpreadSheetDataAlignHorz : std::uint8_t {
  ssahGeneral,
  ssahLeft,
  ssahCenter,
  ssahRight,
  ssahFill,
  ssahJustify,
  ssahDistributed
};
enum TwbSpreadSheetDataAlignVert : std::uint8_t {
  ssavTop,
  ssavCenter,
  ssavBottom,
  ssavJustify,
  ssavDistributed
};
enum TwbSpreadSheetCellState : std::uint8_t {
  csLocked = 1,
  csHidden = 2,
  csShrinkToFit = 4,
  csWordWrap = 8
};

// Everything a cell style says; its parts compare by identity, as they are interned.
struct TwbCellStyleData {
  TwbSpreadSheetDataAlignHorz AlignHorz = ssahGeneral;
  std::int32_t AlignHorzIndent = 0;
  TwbSpreadSheetDataAlignVert AlignVert = ssavBottom;
  std::int32_t Rotation = 0;
  std::uint8_t States = csLocked; // TwbSpreadSheetCellState flags
  TwbRef<TwbSpreadSheetFontHandle> Font;
  TwbFormatRef DataFormat;
  TwbRef<TwbSpreadSheetBrushHandle> Brush;
  TwbRef<TwbSpreadSheetBordersHandle> Borders;
  bool operator==(const TwbCellStyleData& other) const;
  std::uint32_t Hash() const;
};

class TwbSpreadSheetCellStyleHandle final : public TwbValueHandle<TwbCellStyleData> {
public:
  TwbSpreadSheetCellStyleHandle(TwbCellStyleData data, bool isDefault = false)
      : TwbValueHandle(std::move(data)), FIsDefault(isDefault) {}

  bool IsDefault() const noexcept { return FIsDefault; }
  TwbSpreadSheetFormatHandle* DataFormat() const noexcept { return Data().DataFormat.Get(); }

private:
  bool FIsDefault;
};

using TwbCellStyleRef = TwbRef<TwbSpreadSheetCellStyleHandle>;

// A registry of one kind of part, with its default handle.
template <class THandle> class TwbHandleRegistry : public TwbHashTable {
public:
  TwbHandleRegistry() : FDefault(Intern(MakeRef<THandle>(typename THandle::TValue{}))) {}

protected:
  THandle* DefaultHandle() const noexcept { return FDefault.Get(); }
  // An unregistered copy of the default, for the caller to change and register.
  TwbRef<THandle> CreateHandle() const { return MakeRef<THandle>(FDefault->Data()); }
  TwbRef<THandle> AddHandle(const TwbRef<THandle>& handle) { return Intern(handle); }

private:
  TwbRef<THandle> FDefault;
};

class TwbSpreadSheetFonts : public TwbHandleRegistry<TwbSpreadSheetFontHandle> {
public:
  TwbSpreadSheetFontHandle* DefaultFont() const noexcept { return DefaultHandle(); }
  TwbRef<TwbSpreadSheetFontHandle> CreateFont() const { return CreateHandle(); }
  TwbRef<TwbSpreadSheetFontHandle> AddFont(const TwbRef<TwbSpreadSheetFontHandle>& font) {
    return AddHandle(font);
  }
};

class TwbSpreadSheetBrushes : public TwbHandleRegistry<TwbSpreadSheetBrushHandle> {
public:
  TwbSpreadSheetBrushHandle* DefaultBrush() const noexcept { return DefaultHandle(); }
  TwbRef<TwbSpreadSheetBrushHandle> CreateBrush() const { return CreateHandle(); }
  TwbRef<TwbSpreadSheetBrushHandle> AddBrush(const TwbRef<TwbSpreadSheetBrushHandle>& brush) {
    return AddHandle(brush);
  }
};

class TwbSpreadSheetBorders : public TwbHandleRegistry<TwbSpreadSheetBordersHandle> {
public:
  TwbSpreadSheetBordersHandle* DefaultBorders() const noexcept { return DefaultHandle(); }
  TwbRef<TwbSpreadSheetBordersHandle> CreateBorders() const { return CreateHandle(); }
  TwbRef<TwbSpreadSheetBordersHandle>
  AddBorders(const TwbRef<TwbSpreadSheetBordersHandle>& borders) {
    return AddHandle(borders);
  }
};

class TwbSpreadSheetCellStyles : public TwbHashTable {
public:
  TwbSpreadSheetCellStyles();

  TwbSpreadSheetFonts& Fonts() noexcept { return FFonts; }
  TwbSpreadSheetBrushes& Brushes() noexcept { return FBrushes; }
  TwbSpreadSheetBorders& Borders() noexcept { return FBorders; }
  TwbSpreadSheetFormats& Formats() noexcept { return FFormats; }
  // The style every new cell starts with; kept outside the table.
  TwbSpreadSheetCellStyleHandle* DefaultStyle() const noexcept { return FDefaultStyle.Get(); }

  // A new, unregistered style; each part left null is the registry's default.
  TwbCellStyleRef CreateStyle(TwbSpreadSheetFontHandle* font = nullptr,
                              TwbSpreadSheetFormatHandle* format = nullptr,
                              TwbSpreadSheetBrushHandle* brush = nullptr,
                              TwbSpreadSheetBordersHandle* borders = nullptr) const;
  // The registered style equal to `style`: DefaultStyle when it equals that one.
  TwbCellStyleRef AddStyle(const TwbCellStyleRef& style);
  // The registered style that differs from `style` only in its number format.
  TwbCellStyleRef StyleWithFormat(const TwbSpreadSheetCellStyleHandle& style,
                                  TwbSpreadSheetFormatHandle* format);

private:
  TwbSpreadSheetFonts FFonts;
  TwbSpreadSheetBrushes FBrushes;
  TwbSpreadSheetBorders FBorders;
  TwbSpreadSheetFormats FFormats;
  TwbCellStyleRef FDefaultStyle;
};

// The style object of a row or column, or of the workbook's default cell style.
class TwbSpreadSheetCellStyle {
public:
  explicit TwbSpreadSheetCellStyle(TwbSpreadSheetCellStyleHandle* handle) : FHandle(handle) {}

  TwbSpreadSheetCellStyleHandle* Handle() const noexcept { return FHandle.Get(); }
  void SetHandle(TwbSpreadSheetCellStyleHandle* handle) { FHandle = TwbCellStyleRef(handle); }

private:
  TwbCellStyleRef FHandle;
};

// The workbook's default cell style: its handle is always CellStyles.DefaultStyle, which
// takes over every property of a handle it is given, so that every cell on the default
// style follows.
class TwbSpreadSheetDefaultCellStyle {
public:
  explicit TwbSpreadSheetDefaultCellStyle(TwbSpreadSheetCellStyles& styles) : FStyles(styles) {}

  TwbSpreadSheetCellStyleHandle* Handle() const noexcept { return FStyles.DefaultStyle(); }
  void SetHandle(const TwbSpreadSheetCellStyleHandle& handle);
  // Back to the all-defaults style.
  void Reset();

private:
  TwbSpreadSheetCellStyles& FStyles;
};

} // namespace wv
