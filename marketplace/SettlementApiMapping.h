#pragma once
// The settlement document of records fetched from the marketplace: the same seventeen
// members as the workbook import, written with the same texts under the user's regional
// settings (dates as a date cell's text, amounts as a number cell's), so the log function
// stores them exactly as it stores a workbook's lines. One table says where each member
// comes from.

#include "MarketplaceDocument.h"
#include "MarketplaceTimeZone.h"
#include "SettlementClient.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wv {

enum class TApiSource {
  apiText,         // the item's first field that holds a value, as text (a number as its digits)
  apiDate,         // the item's field, epoch milliseconds, as local date-time text
  apiAmount,       // the item's field, a number, as a number cell's text
  apiNumber,       // the item's field, a number, as a plain text ("123.45")
  apiRequestType,  // the type the request asked for ("Sale", "Return")
  apiStoreFront,   // as apiText, else the storefront the request asked for
  apiCurrency,     // as apiText, else the currency of the storefront the request asked for
  apiSellerName,   // as apiText, else the seller name of the credentials
  apiEmpty,        // always the empty text
  apiDocumentName, // the source and the range, the same in every line
};

struct TApiMember {
  std::string_view Key; // the document member
  TApiSource Source;
  // The item's fields, in the order they are tried; a field that is missing, null or an
  // empty text holds no value.
  std::array<std::string_view, 2> Fields;
};

// The documented records carry no product name ("description" holds the type word, "Satış"),
// no currency and no seller name, and give the storefront only as "country"; a record that
// has such a field of its own is taken at its word.
inline constexpr std::array<TApiMember, 17> SettlementApiMembers{{
    {"transactionNo", TApiSource::apiText, {"id"}},
    {"transactionDate", TApiSource::apiDate, {"transactionDate"}},
    {"affiliate", TApiSource::apiText, {"affiliate"}},
    {"storefront", TApiSource::apiStoreFront, {"storeFrontCode", "country"}},
    {"sellerName", TApiSource::apiSellerName, {"sellerName"}},
    {"paymentDate", TApiSource::apiDate, {"paymentDate"}},
    {"orderDate", TApiSource::apiDate, {"orderDate"}},
    {"orderNumber", TApiSource::apiText, {"orderNumber"}},
    {"productBarcode", TApiSource::apiText, {"barcode"}},
    {"transactionType", TApiSource::apiRequestType, {}},
    {"productNameDescription", TApiSource::apiText, {"productName", "description"}},
    {"commissionInvoiceSerialNumber", TApiSource::apiText, {"commissionInvoiceSerialNumber"}},
    {"currency", TApiSource::apiCurrency, {"currency"}},
    {"exchangeRate", TApiSource::apiEmpty, {}},
    {"debit", TApiSource::apiAmount, {"debt"}},
    {"credit", TApiSource::apiAmount, {"credit"}},
    {"numeFisier", TApiSource::apiDocumentName, {}},
}};

// Per line, what the workbook lacks and the payouts' check needs, under the line's key.
inline constexpr std::array<TApiMember, 6> LinePayoutMembers{{
    {"transactionNo", TApiSource::apiText, {"id"}},
    {"transactionDate", TApiSource::apiDate, {"transactionDate"}},
    {"paymentOrderId", TApiSource::apiText, {"paymentOrderId"}},
    {"commissionRate", TApiSource::apiNumber, {"commissionRate"}},
    {"commissionAmount", TApiSource::apiNumber, {"commissionAmount"}},
    {"sellerRevenue", TApiSource::apiNumber, {"sellerRevenue"}},
}};

// A record of the other-financials service: a payment order, or a record a payment order nets.
inline constexpr std::array<TApiMember, 7> PayoutMembers{{
    {"id", TApiSource::apiText, {"id"}},
    {"transactionType", TApiSource::apiRequestType, {}},
    {"transactionDate", TApiSource::apiDate, {"transactionDate"}},
    {"paymentOrderId", TApiSource::apiText, {"paymentOrderId"}},
    {"description", TApiSource::apiText, {"description"}},
    {"debit", TApiSource::apiNumber, {"debt"}},
    {"credit", TApiSource::apiNumber, {"credit"}},
}};

struct TMarketplaceDocumentContext {
  const TMarketplaceTimeZone& Zone;
  std::string StoreFront; // the storefront the requests asked for
  std::string SellerName;
  std::string DocumentName;
};

// The currency the storefront's amounts come in; fails for a storefront not known here.
std::string StoreFrontCurrency(std::string_view storeFront);

// The settlement records become the lines and their payout members, the other records the
// payouts. Fails with EMarketplaceError naming the line and the field when an item holds a
// value of the wrong kind, and when a line without a currency of its own comes from a storefront
// whose currency is not known here.
TMarketplaceDocument MarketplaceSettlementDocument(const std::vector<TSettlementRecord>& records,
                                                   const TMarketplaceDocumentContext& context);

} // namespace wv
