#include "SettlementImport.h"

#include "Dialogs.h"
#include "LogSession.h"
#include "PgError.h"
#include "SettlementDocument.h"
#include "ShortDateOrder.h"
#include "wbLoadWorkbook.h"
#include "wbWorkbook.h"

namespace wv {

TSettlementImport::TSettlementImport(TPgConnection& conZud, TLogSession& log,
                                     TSettlementImportWindow& window)
    : o_incasari_trendyol_log_ins(conZud,
                                  "SELECT * FROM o_incasari_trendyol_log_ins(:pjsonincastrendyol)"),
      FConnection(conZud), FLog(log), FWindow(window) {}

void TSettlementImport::Execute() {
  FLog.RequireRead();
  CheckShortDateOrderForImport(FormatSettings());
  const std::optional<std::string> path = ChooseFileToOpen();
  if (!path)
    throw Exception("Nu s-a ales nici un fisier...");
  if (!HasWorkbookExtension(*path))
    throw Exception("Extensia fisier trebuie sa fie \"xlsx\"");
  FWindow.ShowBusy(true);
  TSettlementLogCounts counts;
  try {
    LoadWorkbook(*path);
    counts = Send(*path);
    Wait({TSettlementImportStep::RereadingLog}, [this] { FLog.Read(); });
  } catch (...) {
    FWindow.ShowBusy(false);
    throw;
  }
  FWindow.ShowBusy(false);
  ShowInformationBox("Fisierul Excel a fost preluat.\n\n" + SettlementLogCountsText(counts));
}

void TSettlementImport::LoadWorkbook(const std::string& path) {
  FWindow.ClearWorkbook();
  FWindow.ShowImportStep({TSettlementImportStep::ReadingWorkbook});
  try {
    wv::LoadWorkbook(FWindow.Workbook(), path, {[this](int percent) {
                       FWindow.ShowImportStep({TSettlementImportStep::ReadingWorkbook, percent});
                     }});
  } catch (...) {
    // The view stays empty: the load leaves the emptied workbook in place.
    FWindow.WorkbookChanged();
    throw;
  }
  FWindow.WorkbookChanged();
}

TSettlementLogCounts TSettlementImport::Send(const std::string& path) {
  try {
    FWindow.ShowImportStep({TSettlementImportStep::MakingDocument});
    const std::string document = SettlementDocument(FWindow.Workbook(), path, [this](int percent) {
      FWindow.ShowImportStep({TSettlementImportStep::MakingDocument, percent});
    });
    // The document holds one line for each row of the active sheet below its header.
    const std::int64_t lines = FWindow.Workbook().ActiveSheetAsTable()->Rows().Count() - 1;
    Wait({TSettlementImportStep::StoringLines, 0, lines}, [this, &document] {
      o_incasari_trendyol_log_ins.Open({{"pJsonIncasTrendyol", document}});
    });
    return {o_incasari_trendyol_log_ins.FieldByName("linii_noi").AsInteger(),
            o_incasari_trendyol_log_ins.FieldByName("linii_existente").AsInteger(),
            o_incasari_trendyol_log_ins.FieldByName("linii_completate").AsInteger()};
  } catch (const ESettlementImportError&) {
    FWindow.ShowWorkbookPanel();
    throw;
  } catch (const EPgConnectionError& e) {
    FWindow.ShowWorkbookPanel();
    throw ESettlementImportError(InnermostMessage(e), true);
  } catch (const std::exception& e) {
    FWindow.ShowWorkbookPanel();
    throw ESettlementImportError(InnermostMessage(e));
  }
}

void TSettlementImport::Wait(const TSettlementImportStep& step, const std::function<void()>& call) {
  FWindow.ShowImportStep(step);
  const TPgWaitScope waiting(FConnection, [this, &step] { FWindow.ShowImportStep(step); });
  call();
}

} // namespace wv
