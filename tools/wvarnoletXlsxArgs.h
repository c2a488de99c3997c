#pragma once
// The command line of wvarnolet-xlsx: a command, one workbook file, and options before or
// after the file, as command-line tools take them.

#include "FormatSettings.h"
#include "ToolCommandLine.h"

#include <string>
#include <vector>

namespace wv {

// Run: run Command on File under Settings; any other action is answered as every tool does.
struct TXlsxCall {
  TToolAction Action = TToolAction::Wrong;
  std::string Command; // "cells" or "settlement"
  std::string File;
  TFormatSettings Settings;
  std::string Error;
};

// Every command, option and pattern letter, and the exit statuses.
extern const char* const XlsxUsage;

// The call the arguments (without the program's name) make; the options change the given
// settings.
TXlsxCall ParseXlsxArguments(const std::vector<std::string>& args, TFormatSettings settings);

} // namespace wv
