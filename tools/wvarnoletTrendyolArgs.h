#pragma once
// The command line of wvarnolet-trendyol: its command and the days it works on.

#include "Calendar.h"
#include "ToolCommandLine.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

extern const char* const TrendyolUsage;

// Run: Command over the days From to To; any other action is answered as every tool does.
struct TTrendyolToolCall {
  TToolAction Action = TToolAction::Run;
  std::string Error; // what is wrong with a wrong call
  enum TCommand { Settlements, Import } Command = Settlements;
  TCalendarDay From, To;
};

// "--days N" is the N days that end with `today`.
TTrendyolToolCall ParseTrendyolArguments(const std::vector<std::string>& args, TCalendarDay today);

} // namespace wv
