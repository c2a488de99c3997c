#pragma once
// Cell styles and their parts (fonts, brushes, borders, number formats), each interned in a
// registry of the workbook so that cells with the same look share one handle.

#include "wbFormats.h"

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

enum TwbFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TwbFontData {
  std::string Name = "Calibri";
  int Size = 11;
  std::uint8_t Style = 0; // TwbFontStyle flags
  std::uint32_t Color = 0xFF000000;
  int Charset = 1; // the default character set
  bool operator==(const TwbFontData&) const = default;
  std::uint32_t Hash() const;
};

enum TwbFillStyle : std::uint8_t { sfsSolid, sfsPattern };

struct TwbBrushData {
  TwbFillStyle Style = sfsSolid;
  std::uint8_t Pattern = 0;
  std::uint32_t BackgroundColor = 0; // 0: none
  std::uint32_t ForegroundColor = 0;
  bool operator==(const TwbBrushData&) const = default;
  std::uint32_t Hash() const;
};

enum TwbBorder : std::uint8_t { bLeft, bTop, bRight, bBottom };

struct TwbBordersData {
  std::array<std::uint8_t, 4> Styles{};  // per TwbBorder; 0: none
  std::array<std::uint32_t, 4> Colors{}; // 0: automatic
  bool operator==(const TwbBordersData&) const = default;
  std::uint32_t Hash() const;
};

class TwbFontHandle final : public TwbValueHandle<TwbFontData> {
  using TwbValueHandle::TwbValueHandle;
};
class TwbBrushHandle final : public TwbValueHandle<TwbBrushData> {
  using TwbValueHandle::TwbValueHandle;
};
class TwbBordersHandle final : public TwbValueHandle<TwbBordersData> {
  using TwbValueHandle::TwbValueHandle;
};

enum TwbDataAlignHorz : std::uint8_t {
  ssahGeneral,
  ssahLeft,
  ssahCenter,
  ssahRight,
  ssahFill,
  ssahJustify,
  ssahDistributed
};
enum TwbDataAlignVert : std::uint8_t {
  ssavTop,
  ssavCenter,
  ssavBottom,
  ssavJustify,
  ssavDistributed
};
enum TwbCellState : std::uint8_t { csLocked = 1, csHidden = 2, csShrinkToFit = 4, csWordWrap = 8 };

// Everything a cell style says; its parts compare by identity, as they are interned.
struct TwbCellStyleData {
  TwbDataAlignHorz AlignHorz = ssahGeneral;
  std::int32_t AlignHorzIndent = 0;
  TwbDataAlignVert AlignVert = ssavBottom;
  std::int32_t Rotation = 0;
  std::uint8_t States = csLocked; // TwbCellState flags
  TwbRef<TwbFontHandle> Font;
  TwbFormatRef DataFormat;
  TwbRef<TwbBrushHandle> Brush;
  TwbRef<TwbBordersHandle> Borders;
  bool operator==(const TwbCellStyleData& other) const;
  std::uint32_t Hash() const;
};

class TwbCellStyleHandle final : public TwbValueHandle<TwbCellStyleData> {
public:
  TwbCellStyleHandle(TwbCellStyleData data, bool isDefault = false)
      : TwbValueHandle(std::move(data)), FIsDefault(isDefault) {}

  bool IsDefault() const noexcept { return FIsDefault; }
  TwbFormatHandle* DataFormat() const noexcept { return Data().DataFormat.Get(); }

private:
  bool FIsDefault;
};

using TwbCellStyleRef = TwbRef<TwbCellStyleHandle>;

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

class TwbFonts : public TwbHandleRegistry<TwbFontHandle> {
public:
  TwbFontHandle* DefaultFont() const noexcept { return DefaultHandle(); }
  TwbRef<TwbFontHandle> CreateFont() const { return CreateHandle(); }
  TwbRef<TwbFontHandle> AddFont(const TwbRef<TwbFontHandle>& font) { return AddHandle(font); }
};

class TwbBrushes : public TwbHandleRegistry<TwbBrushHandle> {
public:
  TwbBrushHandle* DefaultBrush() const noexcept { return DefaultHandle(); }
  TwbRef<TwbBrushHandle> CreateBrush() const { return CreateHandle(); }
  TwbRef<TwbBrushHandle> AddBrush(const TwbRef<TwbBrushHandle>& brush) { return AddHandle(brush); }
};

class TwbBorders : public TwbHandleRegistry<TwbBordersHandle> {
public:
  TwbBordersHandle* DefaultBorders() const noexcept { return DefaultHandle(); }
  TwbRef<TwbBordersHandle> CreateBorders() const { return CreateHandle(); }
  TwbRef<TwbBordersHandle> AddBorders(const TwbRef<TwbBordersHandle>& borders) {
    return AddHandle(borders);
  }
};

class TwbCellStyles : public TwbHashTable {
public:
  TwbCellStyles();

  TwbFonts& Fonts() noexcept { return FFonts; }
  TwbBrushes& Brushes() noexcept { return FBrushes; }
  TwbBorders& Borders() noexcept { return FBorders; }
  TwbFormats& Formats() noexcept { return FFormats; }
  // The style every new cell starts with; kept outside the table.
  TwbCellStyleHandle* DefaultStyle() const noexcept { return FDefaultStyle.Get(); }

  // A new, unregistered style; each part left null is the registry's default.
  TwbCellStyleRef CreateStyle(TwbFontHandle* font = nullptr, TwbFormatHandle* format = nullptr,
                              TwbBrushHandle* brush = nullptr,
                              TwbBordersHandle* borders = nullptr) const;
  // The registered style equal to `style`: DefaultStyle when it equals that one.
  TwbCellStyleRef AddStyle(const TwbCellStyleRef& style);
  // The registered style that differs from `style` only in its number format.
  TwbCellStyleRef StyleWithFormat(const TwbCellStyleHandle& style, TwbFormatHandle* format);

private:
  TwbFonts FFonts;
  TwbBrushes FBrushes;
  TwbBorders FBorders;
  TwbFormats FFormats;
  TwbCellStyleRef FDefaultStyle;
};

// The style object of a row or column, or of the workbook's default cell style.
class TwbCellStyle {
public:
  explicit TwbCellStyle(TwbCellStyleHandle* handle) : FHandle(handle) {}

  TwbCellStyleHandle* Handle() const noexcept { return FHandle.Get(); }
  void SetHandle(TwbCellStyleHandle* handle) { FHandle = TwbCellStyleRef(handle); }

private:
  TwbCellStyleRef FHandle;
};

// The workbook's default cell style: its handle is always CellStyles.DefaultStyle, which
// takes over every property of a handle it is given, so that every cell on the default
// style follows.
class TwbDefaultCellStyle {
public:
  explicit TwbDefaultCellStyle(TwbCellStyles& styles) : FStyles(styles) {}

  TwbCellStyleHandle* Handle() const noexcept { return FStyles.DefaultStyle(); }
  void SetHandle(const TwbCellStyleHandle& handle);
  // Back to the all-defaults style.
  void Reset();

private:
  TwbCellStyles& FStyles;
};

} // namespace wv
