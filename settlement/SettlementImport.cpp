#include "SettlementImport.h"

#include "Dialogs.h"
#include "SettlementDocument.h"
#include "ShortDateOrder.h"
#include "wbSpreadSheetCore.h"
#include "wbSpreadSheetLoad.h"

namespace wv {

TSettlementImport::TSettlementImport(TPgConnection& conZud, TSettlementImportWindow& window)
    : o_incasari_trendyol_log_ins(conZud, "o_incasari_trendyol_log_ins",
                                  {{"pjsonincastrendyol", TPgType::Text}}),
      FWindow(window) {}

void TSettlementImport::Execute() {
  if (!FWindow.Active())
    throw Exception("Apasati butonul \"Cauta\"");
  CheckShortDateOrderForImport(FormatSettings());
  const std::optional<std::string> path = ChooseFileToOpen();
  if (!path)
    throw Exception("Nu s-a ales nici un fisier...");
  if (!HasWorkbookExtension(*path))
    throw Exception("Extensia fisier trebuie sa fie \"xlsx\"");
  FWindow.ShowBusy(true);
  try {
    LoadWorkbook(*path);
    Send(*path);
    FWindow.ReRead();
  } catch (...) {
    FWindow.ShowBusy(false);
    throw;
  }
  FWindow.ShowBusy(false);
  ShowInformationBox("Fisierul Excel a fost preluat.");
}

void TSettlementImport::LoadWorkbook(const std::string& path) {
  FWindow.ClearSpreadSheet();
  try {
    LoadFromFile(FWindow.SpreadSheet(), path);
  } catch (...) {
    // The view stays empty: the load leaves the emptied workbook in place.
    FWindow.SpreadSheetChanged();
    throw;
  }
  FWindow.SpreadSheetChanged();
}

void TSettlementImport::Send(const std::string& path) {
  try {
    const std::string document = SettlementDocument(FWindow.SpreadSheet(), path);
    o_incasari_trendyol_log_ins.ParamByName("pJsonIncasTrendyol").SetAsString(document);
    o_incasari_trendyol_log_ins.ExecProc();
  } catch (const ESettlementImportError&) {
    FWindow.ShowWorkbookPanel();
    throw;
  } catch (const std::exception& e) {
    FWindow.ShowWorkbookPanel();
    throw ESettlementImportError(InnermostMessage(e));
  }
}

} // namespace wv
