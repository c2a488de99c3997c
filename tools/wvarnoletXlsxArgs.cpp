#include "wvarnoletXlsxArgs.h"

#include "ToolCommandLine.h"

#include <optional>
#include <utility>

namespace wv {

const char* const XlsxUsage =
    R"(usage: wvarnolet-xlsx cells|settlement [OPTION]... FILE [OPTION]...
       wvarnolet-xlsx --help

Checks a workbook (.xlsx) before it is imported.

  cells        prints the text of every cell of every sheet, as JSON
  settlement   prints the settlement document the import would send for FILE
               (FILE must end in .xlsx, as the import asks)

Options, before or after FILE, as "--option VALUE" or "--option=VALUE" (a later one wins):
  --decimal C           decimal separator of the numbers written
  --short-date PATTERN  short date pattern, for instance dd.mm.yyyy
  --long-time PATTERN   long time pattern, for instance hh:nn:ss
  -h, --help            prints this text
  --version             prints the program's version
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

TXlsxCall Wrong(std::string error) {
  TXlsxCall call;
  call.Error = std::move(error);
  return call;
}

} // namespace

TXlsxCall ParseXlsxArguments(const std::vector<std::string>& args, TFormatSettings settings) {
  const TToolArguments read = ReadToolArguments(args, {"--decimal", "--short-date", "--long-time"});
  TXlsxCall call;
  if (read.Action != TToolAction::Run) {
    call.Action = read.Action;
    call.Error = read.Error;
    return call;
  }
  const std::vector<std::string>& operands = read.Operands;
  if (operands.empty())
    return Wrong("sunt necesare o comanda si un fisier");
  if (operands[0] != "cells" && operands[0] != "settlement")
    return Wrong("comanda necunoscuta: " + operands[0]);
  if (operands.size() < 2)
    return Wrong("este necesar un fisier");
  if (operands.size() > 2)
    return Wrong("un singur fisier: " + operands[2] + " este in plus");
  for (const auto& [option, target] : {std::pair{"--decimal", &settings.DecimalSeparator},
                                       std::pair{"--short-date", &settings.ShortDateFormat},
                                       std::pair{"--long-time", &settings.LongTimeFormat}})
    if (const std::optional<std::string> value = read.Option(option))
      *target = *value;
  call.Action = TToolAction::Run;
  call.Command = operands[0];
  call.File = operands[1];
  call.Settings = std::move(settings);
  return call;
}

} // namespace wv
