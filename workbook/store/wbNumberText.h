#pragma once
// Numbers as cell texts: the general number text (at most 15 significant digits, no
// grouping) and the exact text of a currency amount.

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

// Rounded to 15 significant digits (half to even, on the exact value of the double);
// scientific form ("1E-5", "1,5E15") below 0.001 and from 10^15 on. Infinities and NaN give
// "INF", "-INF" and "NAN".
std::string GeneralNumberText(double value, std::string_view decimalSeparator);

// An amount held in ten-thousandths, exactly, without trailing zeros.
std::string CurrencyText(std::int64_t scaled, std::string_view decimalSeparator);

} // namespace wv
