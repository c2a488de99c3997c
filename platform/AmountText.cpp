#include "AmountText.h"

#include "FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace wv {

std::string AmountText(double value, bool grouped) {
  const TFormatSettings& settings = FormatSettings();
  if (std::fabs(value) < 0.00005) // no "-0,00" for what rounds to nothing
    value = 0;
  char buffer[400]; // the longest double written with four decimals fits
  const int length = std::snprintf(buffer, sizeof buffer, "%.4f", value);
  const std::string_view written(buffer, static_cast<std::size_t>(std::max(length, 0)));
  const std::size_t point = written.find('.');
  if (point == std::string_view::npos) // infinities and NaN
    return std::string(written);
  const std::size_t digits = written[0] == '-' ? 1 : 0;
  std::string text(written.substr(0, digits));
  for (std::size_t i = digits; i < point; ++i) {
    if (grouped && i > digits && (point - i) % 3 == 0)
      text += settings.ThousandSeparator;
    text += written[i];
  }
  std::string_view fraction = written.substr(point + 1);
  while (fraction.size() > 2 && fraction.back() == '0')
    fraction.remove_suffix(1);
  text += settings.DecimalSeparator;
  text += fraction;
  return text;
}

std::string CountText(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace wv
