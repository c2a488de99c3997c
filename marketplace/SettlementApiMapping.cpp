#include "SettlementApiMapping.h"

#include "FormatSettings.h"
#include "SettlementColumns.h"
#include "SettlementJson.h"
#include "wbCellText.h"
#include "wbNumberText.h"

namespace wv {

namespace {

// The members are those of the workbook's document, in its order: the fifteen columns
// with exchangeRate after currency and numeFisier last.
constexpr bool SameMembersAsWorkbook() {
  std::size_t m = 0;
  for (const TSettlementColumn& column : SettlementColumns) {
    if (SettlementApiMembers[m].Key == "exchangeRate")
      ++m;
    if (SettlementApiMembers[m++].Key != column.Key)
      return false;
  }
  return m == 16 && SettlementApiMembers[16].Key == "numeFisier";
}
static_assert(SameMembersAsWorkbook());

// Epoch milliseconds of 1 January 0001 and of the last millisecond of 9999: the dates a
// day count can hold.
constexpr std::int64_t FirstMillisecond = -62'135'596'800'000;
constexpr std::int64_t LastMillisecond = 253'402'300'799'999;

class TLineWriter {
public:
  // `where` names the record in messages: "Linia 5", "Inregistrarea de plata 2 (PaymentOrder)".
  TLineWriter(const TMarketplaceDocumentContext& context, const TSettlementRecord& record,
              std::string where)
      : FContext(context), FRecord(record), FWhere(std::move(where)) {}

  std::string Value(const TApiMember& member) const {
    switch (member.Source) {
    case TApiSource::apiText:
      return Text(member.Fields);
    case TApiSource::apiDate:
      return Date(member.Fields[0]);
    case TApiSource::apiAmount:
      return Amount(member.Fields[0]);
    case TApiSource::apiNumber:
      return Number(member.Fields[0]);
    case TApiSource::apiRequestType:
      return std::string(FRecord.TransactionType);
    case TApiSource::apiStoreFront:
      return TextOr(member.Fields, [this] { return FContext.StoreFront; });
    case TApiSource::apiCurrency:
      return TextOr(member.Fields, [this] { return StoreFrontCurrency(FContext.StoreFront); });
    case TApiSource::apiSellerName:
      return TextOr(member.Fields, [this] { return FContext.SellerName; });
    case TApiSource::apiEmpty:
      return {};
    case TApiSource::apiDocumentName:
      return FContext.DocumentName;
    }
    return {};
  }

private:
  // The field, or null when the item lacks it.
  const nlohmann::json& Field(std::string_view name) const {
    static const nlohmann::json Null;
    const auto it = FRecord.Item.find(name);
    return it == FRecord.Item.end() ? Null : *it;
  }

  [[noreturn]] void Wrong(std::string_view name, std::string_view expected) const {
    throw EMarketplaceError(FWhere + " de la Trendyol: campul " + std::string(name) +
                            " trebuie sa fie " + std::string(expected));
  }

  // The first of the fields that holds a value, as text; empty when none does.
  std::string Text(const std::array<std::string_view, 2>& names) const {
    for (std::string_view name : names) {
      if (name.empty())
        break;
      const nlohmann::json& value = Field(name);
      if (value.is_string() && !value.get_ref<const std::string&>().empty())
        return value.get<std::string>();
      if (value.is_number_integer())
        return value.dump();
      if (!value.is_null() && !value.is_string())
        Wrong(name, "un text");
    }
    return {};
  }

  template <class TFallback>
  std::string TextOr(const std::array<std::string_view, 2>& names, TFallback fallback) const {
    std::string text = Text(names);
    return text.empty() ? fallback() : text;
  }

  std::string Date(std::string_view name) const {
    const nlohmann::json& value = Field(name);
    if (value.is_null())
      return {};
    if (!value.is_number_integer() || value < FirstMillisecond || value > LastMillisecond)
      Wrong(name, "o data (milisecunde)");
    return DateTimeText(FContext.Zone.LocalDateTime(value.get<std::int64_t>()), false);
  }

  // The number in the field; none when the field holds none.
  const nlohmann::json* NumberField(std::string_view name) const {
    const nlohmann::json& value = Field(name);
    if (value.is_null())
      return nullptr;
    if (!value.is_number())
      Wrong(name, "un numar");
    return &value;
  }

  std::string Amount(std::string_view name) const {
    const nlohmann::json* value = NumberField(name);
    return value ? GeneralNumberText(value->get<double>(), FormatSettings().DecimalSeparator)
                 : std::string();
  }

  std::string Number(std::string_view name) const {
    const nlohmann::json* value = NumberField(name);
    return value ? value->dump() : std::string();
  }

  const TMarketplaceDocumentContext& FContext;
  const TSettlementRecord& FRecord;
  std::string FWhere;
};

} // namespace

std::string StoreFrontCurrency(std::string_view storeFront) {
  // Documented by the marketplace: the RO storefront's statement is in RON.
  if (storeFront == "RO")
    return "RON";
  throw EMarketplaceError("Moneda magazinului Trendyol \"" + std::string(storeFront) +
                          "\" nu este cunoscuta");
}

namespace {

bool IsSettlement(std::string_view type) {
  const TFetchedType* fetched = FindFetchedType(type);
  return fetched != nullptr && fetched->Settlement();
}

template <std::size_t N>
void AddObject(TJsonArrayWriter& writer, TJsonMembers& members, const TLineWriter& line,
               const std::array<TApiMember, N>& table) {
  members.clear();
  for (const TApiMember& member : table)
    members.emplace_back(member.Key, line.Value(member));
  writer.AddObject(members);
}

} // namespace

TMarketplaceDocument MarketplaceSettlementDocument(const std::vector<TSettlementRecord>& records,
                                                   const TMarketplaceDocumentContext& context) {
  TMarketplaceDocument document;
  TJsonArrayWriter lines, linePayouts, payouts;
  TJsonMembers members;
  std::size_t payoutRecords = 0;
  for (const TSettlementRecord& record : records) {
    if (!IsSettlement(record.TransactionType)) {
      const TLineWriter payout(context, record,
                               "Inregistrarea de plata " + std::to_string(++payoutRecords) + " (" +
                                   std::string(record.TransactionType) + ")");
      AddObject(payouts, members, payout, PayoutMembers);
      continue;
    }
    const TLineWriter line(context, record, "Linia " + std::to_string(document.Keys.size() + 1));
    AddObject(linePayouts, members, line, LinePayoutMembers);
    AddObject(lines, members, line, SettlementApiMembers);
    document.Keys.emplace_back(members[0].second, members[1].second);
  }
  document.Text = lines.Text();
  document.LinePayouts = linePayouts.Text();
  document.Payouts = payouts.Text();
  return document;
}

} // namespace wv
