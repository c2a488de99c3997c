#pragma once
// Reading a date the user types in the regional short date format: the day, the month and
// the year in the order the short date pattern gives them, as numbers (or month names,
// where the pattern writes the month as a name) separated by any other characters.

#include "DateTime.h"

#include <optional>
#include <string>

namespace wv {

// The date typed, or none when the text is not a whole, existing date. A year of one or
// two digits is a year of 2000 to 2099.
std::optional<TDateTime> TryReadShortDate(const std::string& text,
                                          const TFormatSettings& settings = FormatSettings());

// What a date box holds while the user types: a whole date (or nothing), the beginning of one,
// or a text no more typing makes a date (a field longer than the pattern's, a fourth field, a
// letter where the pattern writes numbers), which the box refuses as it is typed.
enum class TShortDateTyping { Whole, Partial, Wrong };
TShortDateTyping ShortDateTyping(const std::string& text,
                                 const TFormatSettings& settings = FormatSettings());

} // namespace wv
