#include "wbFormats.h"

#include "wbCurrencyFormats.h"

#include <array>
#include <utility>

namespace wv {
namespace {

// Built-in formats with fixed codes, in creation order; the currency ids 5-8 and 41-44
// take their codes from the regional settings.
constexpr std::array<std::pair<int, const char*>, 36> BuiltIns{{
    {0, "GENERAL"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, nullptr},
    {6, nullptr},
    {7, nullptr},
    {8, nullptr},
    {41, nullptr},
    {42, nullptr},
    {43, nullptr},
    {44, nullptr},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};

} // namespace

TwbPredefinedFormats::TwbPredefinedFormats(TwbFormats& formats) {
  FItems.reserve(BuiltIns.size());
  for (const auto& [id, code] : BuiltIns)
    FItems.push_back(formats.AddFormat(
        code != nullptr ? std::string(code) : CurrencyFormatCode(id, FormatSettings()), id));
}

TwbFormatHandle* TwbPredefinedFormats::GetFormatHandleByID(int id) const noexcept {
  for (const TwbFormatRef& format : FItems)
    if (format->FormatCodeID() == id)
      return format.Get();
  return nullptr;
}

int TwbPredefinedFormats::GetIDByFormatCode(std::string_view code) const noexcept {
  for (const TwbFormatRef& format : FItems)
    if (format->FormatCode() == code)
      return format->FormatCodeID();
  return -1;
}

TwbFormats::TwbFormats() : FPredefined(*this) {}

TwbFormatRef TwbFormats::AddFormat(std::string code, int id) {
  return Intern(MakeRef<TwbFormatHandle>(std::move(code), id));
}

} // namespace wv
