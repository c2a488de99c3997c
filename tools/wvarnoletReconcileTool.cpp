#include "wvarnoletReconcileTool.h"

#include "Calendar.h"
#include "Exception.h"
#include "ReconciliationCsv.h"
#include "ReconciliationQuery.h"
#include "ReconciliationXlsx.h"
#include "ReportFile.h"
#include "SchemaCheck.h"
#include "ToolCommandLine.h"
#include "wvarnoletReconcileOutput.h"

#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>

namespace wv {

const char* const ReconcileUsage =
    R"(usage: wvarnolet-reconcile [--from YYYY-MM-DD --to YYYY-MM-DD] [--format text|csv|xlsx|json]
                           [--out FILE]

Reconciles the Trendyol settlement lines whose payment date falls in the period (both days
included; without --from and --to, the previous calendar month) against the orders,
invoices, receipts and allocations of the company database, with the same checks and rows
as the window "Reconciliere".

  --format text   the summary and the exceptions, for reading (the default)
  --format json   the same for other programs: numbers as numbers, dates as ISO texts
  --format csv    the exceptions as CSV: UTF-8 with a byte-order mark, the regional list
                  separator, numbers and dates under the regional settings
  --format xlsx   a workbook with a summary sheet and an exceptions sheet (needs --out)
  --out FILE      writes FILE (whole or not at all) instead of the standard output
  -h, --help      this text
  --version       the program's version

Options are given as "--option VALUE" or "--option=VALUE"; a later one wins.

The company database is reached through the standard PostgreSQL environment variables
(PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD, PGSSLMODE, PGSERVICE, the password file).

Exit status: 0 balanced (no exception, every chain closes), 3 out of balance (exceptions,
or a chain open or not checked), 1 failure (the message on
standard error), 2 a wrong call.
)";

namespace {

struct TReconcileCall {
  TToolAction Action = TToolAction::Run;
  std::string Error;
  std::optional<TReconciliationPeriod> Period;
  std::string Format = "text";
  std::string Out;
};

TCalendarDay DayOption(const std::string& option, const std::string& text) {
  const std::optional<TCalendarDay> day = ParseCalendarDay(text);
  if (!day)
    throw Exception(option + " cere o zi scrisa YYYY-MM-DD, nu \"" + text + "\"");
  return *day;
}

// Fails with the reason of a wrong call.
TReconcileCall ParseCall(const std::vector<std::string>& args) {
  const TToolArguments read = ReadToolArguments(args, {"--from", "--to", "--format", "--out"});
  TReconcileCall call;
  if (read.Action != TToolAction::Run) {
    call.Action = read.Action;
    call.Error = read.Error;
    return call;
  }
  if (!read.Operands.empty())
    throw Exception("argument in plus: " + read.Operands.front());
  std::optional<TCalendarDay> from, to;
  if (const std::optional<std::string> value = read.Option("--from"))
    from = DayOption("--from", *value);
  if (const std::optional<std::string> value = read.Option("--to"))
    to = DayOption("--to", *value);
  call.Format = read.Option("--format").value_or("text");
  call.Out = read.Option("--out").value_or("");
  if (call.Format != "text" && call.Format != "csv" && call.Format != "xlsx" &&
      call.Format != "json")
    throw Exception("--format este text, csv, xlsx sau json, nu \"" + call.Format + "\"");
  if (call.Format == "xlsx" && call.Out.empty())
    throw Exception("--format xlsx cere --out FISIER");
  if (from.has_value() != to.has_value())
    throw Exception("--from si --to se dau impreuna");
  if (from)
    call.Period = TReconciliationPeriod{*from, *to};
  return call;
}

void Present(const TReconcileCall& call, const TReconciliationReport& report, std::ostream& out) {
  std::vector<int> rows(report.Rows.size());
  std::iota(rows.begin(), rows.end(), 0);
  if (call.Format == "xlsx") {
    WriteReconciliationXlsx(call.Out, report, rows);
    return;
  }
  std::ostringstream text;
  if (call.Format == "csv")
    text << ReconciliationCsv(report, rows);
  else if (call.Format == "json")
    WriteReconciliationJson(text, report);
  else
    WriteReconciliationText(text, report);
  if (call.Out.empty())
    out << text.str();
  else
    WriteWholeTextFile(call.Out, text.str());
}

} // namespace

int RunReconcileTool(const std::vector<std::string>& args, TPgConnection& connection,
                     std::ostream& out, std::ostream& err) {
  TReconcileCall call;
  try {
    call = ParseCall(args);
  } catch (const Exception& error) {
    call.Action = TToolAction::Wrong;
    call.Error = error.Message();
  }
  if (const std::optional<int> status =
          AnswerToolCall(call.Action, call.Error, "wvarnolet-reconcile", ReconcileUsage, out, err))
    return *status;
  try {
    RequireProgramSchema(connection);
    const TReconciliationReport report =
        TReconciliationQuery(connection)
            .Read(call.Period.value_or(PreviousCalendarMonth(LocalToday())));
    Present(call, report, out);
    out.flush();
    if (!out)
      throw Exception("Iesirea standard nu poate fi scrisa");
    return Balanced(report) ? ReconcileBalanced : ReconcileOutOfBalance;
  } catch (const std::exception& error) {
    err << InnermostMessage(error) << '\n';
    return ReconcileFailed;
  }
}

} // namespace wv
