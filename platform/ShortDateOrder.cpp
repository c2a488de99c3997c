#include "ShortDateOrder.h"

#include "AsciiCase.h"
#include "Exception.h"

namespace wv {

std::optional<std::array<TDateField, 3>> DateFieldOrder(const std::string& pattern) {
  std::array<TDateField, 3> order{};
  std::size_t found = 0;
  bool seen[3] = {false, false, false};
  for (std::size_t i = 0; i < pattern.size() && found < 3;) {
    const char c = AsciiLower(pattern[i]);
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(pattern[i], i + 1);
      i = close == std::string::npos ? pattern.size() : close + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && AsciiLower(pattern[i + run]) == c)
      ++run;
    const int field = c == 'd' && run <= 2 ? dfDay : c == 'm' ? dfMonth : c == 'y' ? dfYear : -1;
    if (field >= 0 && !seen[field]) {
      seen[field] = true;
      order[found++] = static_cast<TDateField>(field);
    }
    i += run;
  }
  if (found < 3)
    return std::nullopt;
  return order;
}

bool ShortDateIsDayOrYearFirst(const std::string& pattern) {
  constexpr std::array<TDateField, 3> DayFirst = {dfDay, dfMonth, dfYear};
  constexpr std::array<TDateField, 3> YearFirst = {dfYear, dfMonth, dfDay};
  const auto order = DateFieldOrder(pattern);
  return order == DayFirst || order == YearFirst;
}

void CheckShortDateOrderForImport(const TFormatSettings& settings) {
  if (!ShortDateIsDayOrYearFirst(settings.ShortDateFormat))
    throw Exception("Formatul datei scurte din setarile regionale ale sistemului (\"" +
                    settings.ShortDateFormat +
                    "\") pune luna inaintea zilei sau nu are zi, luna si an: fisierul nu se "
                    "poate prelua, pentru ca datele lui s-ar citi gresit. Alegeti in setarile "
                    "regionale o data scurta zi-luna-an (de exemplu zz.ll.aaaa) sau an-luna-zi "
                    "si porniti din nou programul");
}

} // namespace wv
