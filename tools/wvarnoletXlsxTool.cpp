#include "wvarnoletXlsxTool.h"

#include "Exception.h"
#include "SettlementDocument.h"
#include "ToolCommandLine.h"
#include "wbLoadWorkbook.h"
#include "wbWorkbook.h"
#include "wvarnoletXlsxArgs.h"
#include "wvarnoletXlsxCells.h"

#include <iostream>
#include <memory>
#include <ostream>

namespace wv {

namespace {

void RunCommand(const TXlsxCall& call, std::ostream& out, std::ostream& err,
                std::unique_ptr<TwbWorkbook>& book) {
  if (call.File == "-")
    throw Exception("Intrarea standard (\"-\") nu se citeste: dati calea fisierului");
  const bool settlement = call.Command == "settlement";
  if (settlement && !HasWorkbookExtension(call.File))
    throw Exception("Extensia fisier trebuie sa fie \"xlsx\"");
  book = std::make_unique<TwbWorkbook>();
  LoadWorkbook(*book, call.File);
  if (settlement) {
    WriteSettlementDocument(*book, call.File, [&](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    out << '\n';
  } else {
    WriteCellsJson(out, *book);
  }
  out.flush();
  // The settlement document refuses a damaged part itself; the cell texts are printed as far
  // as they were read, and where each part broke is told beside them.
  if (!settlement)
    for (const TwbLoadWarning& warning : book->LoadWarnings())
      err << DamagedPartText(warning) << " - " << warning.Message << '\n';
}

// Destroying a large workbook visits every cell, row and shared text once more only to give
// back memory that the operating system takes back whole as the process ends: on a big file
// that is a noticeable part of the run. So the program keeps its workbook to the end,
// reachable from here (the leak checker of the sanitizer builds counts it as still in use,
// not as lost). Volatile, because the optimiser may drop a store that nothing reads.
TwbWorkbook* volatile KeptWorkbook = nullptr;

// The workbook the call loaded is left in `book`, for the caller to dispose of.
int RunCall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            std::unique_ptr<TwbWorkbook>& book) {
  const TXlsxCall call = ParseXlsxArguments(args, SystemFormatSettings());
  if (const std::optional<int> status =
          AnswerToolCall(call.Action, call.Error, "wvarnolet-xlsx", XlsxUsage, out, err))
    return *status;
  SetFormatSettings(call.Settings);
  try {
    RunCommand(call, out, err, book);
  } catch (const std::exception& error) {
    // The words of the program's error box, so the tool tells what the user would read.
    err << ErrorBoxText(InnermostMessage(error)) << '\n';
    return 1;
  }
  return 0;
}

} // namespace

int RunXlsxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::unique_ptr<TwbWorkbook> book;
  return RunCall(args, out, err, book);
}

int RunXlsxToolProgram(const std::vector<std::string>& args) {
  std::unique_ptr<TwbWorkbook> book;
  const int status = RunCall(args, std::cout, std::cerr, book);
  KeptWorkbook = book.release();
  std::cout.flush();
  std::cerr.flush();
  return status;
}

} // namespace wv
