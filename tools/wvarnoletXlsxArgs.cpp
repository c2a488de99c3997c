#include "wvarnoletXlsxArgs.h"

#include <optional>
#include <string_view>

namespace wv {

const char* const XlsxUsage =
    R"(usage: wvarnolet-xlsx cells|settlement [OPTION]... FILE [OPTION]...
       wvarnolet-xlsx --help

Checks a workbook (.xlsx) before it is imported.

  cells        prints the text of every cell of every sheet, as JSON
  settlement   prints the settlement document the import would send for FILE
               (FILE must end in .xlsx, as the import asks)

Options, before or after FILE, as "--option VALUE" or "--option=VALUE":
  --decimal C           decimal separator of the numbers written
  --short-date PATTERN  short date pattern, for instance dd.mm.yyyy
  --long-time PATTERN   long time pattern, for instance hh:nn:ss
  -h, --help            prints this text
  --                    ends the options: what follows is FILE

Pattern letters: d dd (day), ddd dddd (day's name), m mm (month), mmm mmmm (month's
name), yy yyyy (year), h hh (hour), n nn (minute), s ss (second), z zzz (millisecond),
am/pm (12-hour clock). Text in double or single quotes, and any other character, is
written as it stands.

Options not given come from the regional settings, as the program reads them: the
user's on Windows; elsewhere the locales of LC_NUMERIC, LC_TIME and LC_MONETARY, or the
Romanian ones (dd.mm.yyyy, hh:nn:ss, decimal comma) when the locale is C or POSIX.

FILE is read from disk; "-" (standard input) is refused.

Exit status: 0 done; 1 the workbook does not load or the import would refuse it (the
message the user would see is printed on standard error); 2 a wrong call.
)";

namespace {

// Where an option's value goes; nothing for a name that is not an option.
std::string* OptionTarget(std::string_view name, TFormatSettings& settings) {
  if (name == "--decimal")
    return &settings.DecimalSeparator;
  if (name == "--short-date")
    return &settings.ShortDateFormat;
  if (name == "--long-time")
    return &settings.LongTimeFormat;
  return nullptr;
}

TXlsxCall Wrong(std::string error) {
  TXlsxCall call;
  call.Error = std::move(error);
  return call;
}

} // namespace

TXlsxCall ParseXlsxArguments(const std::vector<std::string>& args, TFormatSettings settings) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      TXlsxCall help;
      help.Action = TXlsxAction::Help;
      return help;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::string* target = OptionTarget(name, settings);
    if (target == nullptr)
      return Wrong("unknown option " + name);
    std::optional<std::string> value;
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (i + 1 < args.size())
      value = args[++i];
    if (!value)
      return Wrong(name + " needs a value");
    if (value->empty())
      return Wrong(name + " needs a value that is not empty");
    *target = *value;
  }
  if (operands.empty())
    return Wrong("a command and a file are needed");
  if (operands[0] != "cells" && operands[0] != "settlement")
    return Wrong("unknown command " + operands[0]);
  if (operands.size() < 2)
    return Wrong("a file is needed");
  if (operands.size() > 2)
    return Wrong("one file only: " + operands[2] + " is one too many");
  TXlsxCall call;
  call.Action = TXlsxAction::Run;
  call.Command = operands[0];
  call.File = operands[1];
  call.Settings = std::move(settings);
  return call;
}

} // namespace wv
