#include "wbNumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace wv {

std::string GeneralNumberText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";
  // "d.dddddddddddddde±x": the exact value rounded to 15 significant digits.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t mark = text.find('e');
  std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, mark - 2));
  digits.erase(digits.find_last_not_of('0') + 1);
  int exponent = 0;
  const std::string_view exponentText = text.substr(mark + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+'),
                  exponentText.data() + exponentText.size(), exponent);
  const int e = exponent + 1; // |value| = 0.d1d2... × 10^e
  const int n = static_cast<int>(digits.size());

  std::string out = value < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    out += digits[0];
    if (n > 1) {
      out += decimalSeparator;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  } else if (e <= 0) {
    out += '0';
    out += decimalSeparator;
    out.append(static_cast<std::size_t>(-e), '0');
    out += digits;
  } else {
    const auto whole = static_cast<std::size_t>(e);
    out += digits.substr(0, whole);
    if (digits.size() < whole)
      out.append(whole - digits.size(), '0');
    if (n > e) {
      out += decimalSeparator;
      out += digits.substr(whole);
    }
  }
  return out;
}

std::string CurrencyText(std::int64_t scaled, std::string_view decimalSeparator) {
  const std::uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::string out = scaled < 0 ? "-" : "";
  out += std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) {
    out += decimalSeparator;
    out += fraction;
  }
  return out;
}

} // namespace wv
