// wvarnolet-xlsx: checks a workbook before it is imported, from the command line.
//
//   wvarnolet-xlsx cells FILE [--decimal C] [--short-date PATTERN] [--long-time PATTERN]
//   wvarnolet-xlsx settlement FILE [the same options]
//
// "cells" prints the cell texts of every sheet as JSON; "settlement" prints the settlement
// document the import would send for the file (the same code makes it). Both read under the
// user's regional settings or the ones given. A file the import would refuse or that does
// not load prints the message the user would see and exits with 1; "cells" prints the parts
// that ended early on standard error and still prints what was read.

#include "FormatSettings.h"
#include "SettlementDocument.h"
#include "wbSpreadSheetCore.h"
#include "wbSpreadSheetLoad.h"
#include "wvarnoletXlsxCells.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: wvarnolet-xlsx cells|settlement FILE [--decimal C] [--short-date PATTERN] "
    "[--long-time PATTERN]\n";

struct TOptions {
  std::string Command;
  std::string File;
  wv::TFormatSettings Settings;
};

std::optional<TOptions> ParseArguments(const std::vector<std::string>& args) {
  if (args.size() < 2 || (args[0] != "cells" && args[0] != "settlement"))
    return std::nullopt;
  TOptions options{args[0], args[1], wv::SystemFormatSettings()};
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size())
      return std::nullopt;
    const std::string& value = args[i + 1];
    if (args[i] == "--decimal" && !value.empty())
      options.Settings.DecimalSeparator = value;
    else if (args[i] == "--short-date")
      options.Settings.ShortDateFormat = value;
    else if (args[i] == "--long-time")
      options.Settings.LongTimeFormat = value;
    else
      return std::nullopt;
  }
  return options;
}

void Run(const TOptions& options) {
  const bool settlement = options.Command == "settlement";
  if (settlement && !wv::HasWorkbookExtension(options.File))
    throw wv::Exception("Extensia fisier trebuie sa fie \"xlsx\"");
  wv::TwbCustomSpreadSheet book;
  wv::LoadFromFile(book, options.File);
  std::ios::sync_with_stdio(false);
  if (settlement)
    std::cout << wv::SettlementDocument(book, options.File) << '\n';
  else
    wv::WriteCellsJson(std::cout, book);
  std::cout.flush();
  if (!settlement)
    for (const wv::TwbSpreadSheetLoadWarning& warning : book.LoadWarnings())
      std::cerr << wv::DamagedPartText(warning) << " - " << warning.Message << '\n';
}

} // namespace

int main(int argc, char* argv[]) {
  const std::optional<TOptions> options =
      ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << Usage;
    return 2;
  }
  wv::SetFormatSettings(options->Settings);
  try {
    Run(*options);
  } catch (const std::exception& error) {
    std::cerr << wv::InnermostMessage(error) << '\n';
    return 1;
  }
  return 0;
}
