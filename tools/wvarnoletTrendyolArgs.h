#pragma once
// The command line of wvarnolet-trendyol: its command and the days it works on.

#include "Calendar.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

extern const char* const TrendyolUsage;

struct TTrendyolToolCall {
  enum TCommand { Help, Settlements, Import };
  TCommand Command = Help;
  TCalendarDay From, To;
};

// Nothing for a wrong call. "--days N" is the N days that end with `today`.
std::optional<TTrendyolToolCall> ParseTrendyolArguments(const std::vector<std::string>& args,
                                                        TCalendarDay today);

} // namespace wv
