#include "wvarnoletXlsxTool.h"

#include "Exception.h"
#include "SettlementDocument.h"
#include "wbSpreadSheetCore.h"
#include "wbSpreadSheetLoad.h"
#include "wvarnoletXlsxArgs.h"
#include "wvarnoletXlsxCells.h"

#include <ostream>

namespace wv {

namespace {

void RunCommand(const TXlsxCall& call, std::ostream& out, std::ostream& err) {
  if (call.File == "-")
    throw Exception("Intrarea standard (\"-\") nu se citeste: dati calea fisierului");
  const bool settlement = call.Command == "settlement";
  if (settlement && !HasWorkbookExtension(call.File))
    throw Exception("Extensia fisier trebuie sa fie \"xlsx\"");
  TwbCustomSpreadSheet book;
  LoadFromFile(book, call.File);
  if (settlement)
    out << SettlementDocument(book, call.File) << '\n';
  else
    WriteCellsJson(out, book);
  out.flush();
  // The settlement document refuses a damaged part itself; the cell texts are printed as far
  // as they were read, and where each part broke is told beside them.
  if (!settlement)
    for (const TwbSpreadSheetLoadWarning& warning : book.LoadWarnings())
      err << DamagedPartText(warning) << " - " << warning.Message << '\n';
}

} // namespace

int RunXlsxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const TXlsxCall call = ParseXlsxArguments(args, SystemFormatSettings());
  switch (call.Action) {
  case TXlsxAction::Help:
    out << XlsxUsage;
    return 0;
  case TXlsxAction::Wrong:
    err << "wvarnolet-xlsx: " << call.Error << "\n\n" << XlsxUsage;
    return 2;
  case TXlsxAction::Run:
    break;
  }
  SetFormatSettings(call.Settings);
  try {
    RunCommand(call, out, err);
  } catch (const std::exception& error) {
    // The words of the program's error box, so the tool tells what the user would read.
    err << ErrorBoxText(InnermostMessage(error)) << '\n';
    return 1;
  }
  return 0;
}

} // namespace wv
