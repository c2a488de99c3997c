#include "ShortDateOrder.h"

#include "Exception.h"

namespace wv {

bool ShortDateIsDayOrYearFirst(const std::string& pattern) {
  std::string order;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(c, i + 1);
      i = close == std::string::npos ? pattern.size() : close + 1;
      continue;
    }
    const char letter = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t run = 1;
    while (i + run < pattern.size() && (pattern[i + run] | 0x20) == letter)
      ++run;
    const bool dayNumber = letter == 'd' && run <= 2;
    if ((dayNumber || letter == 'm' || letter == 'y') && order.find(letter) == std::string::npos)
      order += letter;
    i += run;
  }
  return order == "dmy" || order == "ymd";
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
