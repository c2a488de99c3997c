#pragma once
// The settlement workbook import of the import window, as a plain class: check that the log
// has been read, let the user choose the file, load it into the window's workbook, make the
// settlement document and hand it in one call to the log function, read the log again, and
// say what the log function did with the lines.
// The window supplies what only it has through TSettlementImportWindow.

#include "PgQuery.h"
#include "SettlementLogCounts.h"

#include <cstdint>
#include <functional>

namespace wv {

class TLogSession;
class TPgConnection;
class TwbWorkbook;

// What the import is doing, in the order it does it.
struct TSettlementImportStep {
  enum TKind { ReadingWorkbook, MakingDocument, StoringLines, RereadingLog };
  TKind Kind = ReadingWorkbook;
  // How much of the workbook has been read, or of its lines prepared, in percent.
  int Percent = 0;
  // The lines sent to the log, while the server stores them.
  std::int64_t Lines = 0;
};

class TSettlementImportWindow {
public:
  // The workbook the window shows, and the view over it to bring up to date.
  virtual TwbWorkbook& Workbook() = 0;
  virtual void WorkbookChanged() = 0;
  // Empties the workbook through its view, which lets go of the sheets before they go.
  virtual void ClearWorkbook() = 0;
  // Shows the panel with the loaded workbook, so the user sees what failed.
  virtual void ShowWorkbookPanel() = 0;
  // Says the window is working while the workbook loads and the server stores its lines,
  // and that it is done.
  virtual void ShowBusy(bool busy) = 0;
  // Between the two, told what the import is doing: when a step starts, at each percent of
  // the reading and of the preparing of the lines, and about every 50 ms while the server
  // works, so that the window can stay painted. A window that shows no steps leaves this as
  // it is.
  virtual void ShowImportStep(const TSettlementImportStep&) {}

protected:
  ~TSettlementImportWindow() = default;
};

class TSettlementImport {
public:
  TSettlementImport(TPgConnection& conZud, TLogSession& log, TSettlementImportWindow& window);

  // The whole import; any failure is raised with the message the user is to see.
  void Execute();

  TPgQuery o_incasari_trendyol_log_ins;

private:
  void LoadWorkbook(const std::string& path);
  TSettlementLogCounts Send(const std::string& path);
  // Runs a server call with the window told the step again while it waits.
  void Wait(const TSettlementImportStep& step, const std::function<void()>& call);

  TPgConnection& FConnection;
  TLogSession& FLog;
  TSettlementImportWindow& FWindow;
};

} // namespace wv
