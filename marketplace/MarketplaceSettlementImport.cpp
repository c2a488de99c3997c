#include "MarketplaceSettlementImport.h"

#include "Exception.h"
#include "PgQuery.h"
#include "SettlementJson.h"
#include "wbSpreadSheetCellText.h"

#include <unordered_map>

namespace wv {

TMarketplaceSettlementImport::TMarketplaceSettlementImport(TPgConnection& conZud)
    : o_incasari_trendyol_log_ins(
          conZud, "o_incasari_trendyol_log_ins",
          {{"pjsonincastrendyol", TPgType::Text}, {"psursa", TPgType::Text}}),
      FConnection(conZud) {}

void TMarketplaceSettlementImport::Send(const TMarketplaceDocument& document) {
  CheckDates(document);
  o_incasari_trendyol_log_ins.ParamByName("pJsonIncasTrendyol").SetAsString(document.Text);
  o_incasari_trendyol_log_ins.ParamByName("psursa").SetAsString("api");
  o_incasari_trendyol_log_ins.ExecProc();
}

// A stored line counts as the same line when its date, written as the document writes
// dates, is the text the document gives it: the log function reads that text back into
// the same key, and nothing new is stored for it.
void TMarketplaceSettlementImport::CheckDates(const TMarketplaceDocument& document) {
  if (document.Keys.empty())
    return;
  std::unordered_map<std::string, std::string> dates;
  std::string numbers = "[";
  for (const auto& [number, date] : document.Keys) {
    if (!dates.emplace(number, date).second)
      continue;
    if (numbers.size() > 1)
      numbers += ',';
    AppendJsonString(numbers, number);
  }
  numbers += ']';
  TPgQuery query(
      FConnection,
      "SELECT transaction_no, transaction_date FROM log_incasari_trendyol "
      "WHERE transaction_no IN (SELECT json_array_elements_text(CAST(:pnumere AS json))) "
      "ORDER BY transaction_no, transaction_date");
  query.ParamByName("pnumere").SetAsString(numbers);
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) {
    const std::string number = query.FieldByName("transaction_no").AsString();
    const std::string stored =
        DateTimeText(query.FieldByName("transaction_date").AsDateTime(), false);
    const auto it = dates.find(number);
    if (it == dates.end() || it->second == stored)
      continue;
    throw Exception("Tranzactia " + number + " este deja in jurnal cu data " + stored +
                    ", iar Trendyol o da cu data " + it->second +
                    ". Verificati fusul orar din tabela trendyol_api_cont (fus_orar). "
                    "Nu s-a salvat nimic");
  }
}

} // namespace wv
