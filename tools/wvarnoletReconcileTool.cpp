#include "wvarnoletReconcileTool.h"

#include "Calendar.h"
#include "Exception.h"
#include "ReconciliationCsv.h"
#include "ReconciliationQuery.h"
#include "ReconciliationXlsx.h"
#include "ReportFile.h"
#include "SchemaCheck.h"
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
  --help          this text

The company database is reached through the standard PostgreSQL environment variables
(PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD, PGSSLMODE, PGSERVICE, the password file).

Exit status: 0 balanced (no exception, every chain closes), 3 out of balance (exceptions,
or a chain open or not checked), 1 failure (the message on
standard error), 2 a wrong call.
)";

namespace {

struct TReconcileCall {
  bool Help = false;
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
  TReconcileCall call;
  std::optional<TCalendarDay> from, to;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> value;
    if (const std::size_t equals = option.find('=');
        option.starts_with("--") && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    if (option == "--help" || option == "-h") {
      call.Help = true;
      continue;
    }
    if (option != "--from" && option != "--to" && option != "--format" && option != "--out")
      throw Exception("optiune necunoscuta: " + args[i]);
    if (!value) {
      if (i + 1 >= args.size())
        throw Exception(option + " cere o valoare");
      value = args[++i];
    }
    if (option == "--from")
      from = DayOption(option, *value);
    else if (option == "--to")
      to = DayOption(option, *value);
    else if (option == "--format")
      call.Format = *value;
    else
      call.Out = *value;
  }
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
    err << "wvarnolet-reconcile: " << error.Message() << "\n\n" << ReconcileUsage;
    return ReconcileWrongCall;
  }
  if (call.Help) {
    out << ReconcileUsage;
    return ReconcileBalanced;
  }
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
