#include "wbCurrencyFormats.h"

#include <array>
#include <string_view>

namespace wv {
namespace {

// The sixteen negative amount patterns: S stands for the symbol, N for the number.
constexpr std::array<std::string_view, 16> NegativePatterns{
    "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
    "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};
constexpr std::array<std::string_view, 4> PositivePatterns{"SN", "NS", "S N", "N S"};

bool SymbolAfterValue(int negCurrFormat) {
  const std::string_view pattern = NegativePatterns[static_cast<std::size_t>(negCurrFormat & 15)];
  return pattern.find('N') < pattern.find('S');
}

bool IsSingleCharacter(const std::string& text) {
  std::size_t codePoints = 0;
  for (char c : text)
    codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return codePoints == 1;
}

// The symbol as format-code text: quoted when shown; when hidden, a spacing as wide as the
// symbol where the negative pattern puts it after the value, else nothing.
std::string SymbolCode(const TFormatSettings& settings, bool shown) {
  const std::string& symbol = settings.CurrencyString;
  if (!shown)
    return IsSingleCharacter(symbol) && SymbolAfterValue(settings.NegCurrFormat) ? "_" + symbol
                                                                                 : "";
  std::string quoted = "\"";
  for (char c : symbol)
    quoted += c == '"' ? std::string("\"\\\"\"") : std::string(1, c);
  return quoted + '"';
}

std::string Fill(std::string_view pattern, const std::string& symbol, std::string_view number) {
  std::string out;
  for (char c : pattern)
    out += c == 'S' ? symbol : c == 'N' ? std::string(number) : std::string(1, c);
  return out;
}

} // namespace

std::string CurrencyFormatCode(int id, const TFormatSettings& settings) {
  const bool shown = id != 41 && id != 43;
  const bool decimals = id == 7 || id == 8 || id == 43 || id == 44;
  const std::string symbol = SymbolCode(settings, shown);
  const auto positive = PositivePatterns[static_cast<std::size_t>(settings.CurrencyFormat & 3)];
  const auto negative = NegativePatterns[static_cast<std::size_t>(settings.NegCurrFormat & 15)];
  switch (id) {
  case 5:
  case 6:
  case 7:
  case 8: {
    const std::string_view number = decimals ? "#,##0.00" : "#,##0";
    return Fill(positive, symbol, number) + (id == 6 || id == 8 ? "_);[Red]" : "_);") +
           Fill(negative, symbol, number);
  }
  case 41:
  case 42:
  case 43:
  case 44: {
    const std::string_view number = decimals ? "* #,##0.00" : "* #,##0";
    const std::string_view zero = decimals ? "* \"-\"??" : "* \"-\"";
    return "_(" + Fill(positive, symbol, number) + "_);_(" + Fill(negative, symbol, number) +
           ";_(" + Fill(positive, symbol, zero) + "_);_(@_)";
  }
  default:
    return {};
  }
}

} // namespace wv
