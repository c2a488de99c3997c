#pragma once
// The settlement document of records fetched from the marketplace: the same seventeen
// members as the workbook import, written with the same texts under the user's regional
// settings (dates as a date cell's text, amounts as a number cell's), so the log function
// stores them exactly as it stores a workbook's lines. One table says where each member
// comes from.

#include "MarketplaceTimeZone.h"
#include "SettlementClient.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wv {

enum class TApiSource {
  apiText,         // the item's field as text (a number as its digits)
  apiDate,         // the item's field, epoch milliseconds, as local date-time text
  apiAmount,       // the item's field, a number, as a number cell's text
  apiRequestType,  // the type the request asked for ("Sale", "Return")
  apiStoreFront,   // the storefront code of the credentials
  apiCurrency,     // the storefront's currency
  apiSellerName,   // the seller name of the credentials
  apiEmpty,        // always the empty text
  apiDocumentName, // the source and the range, the same in every line
};

struct TApiMember {
  std::string_view Key; // the document member
  TApiSource Source;
  std::string_view Field; // the item's field, for the first three sources
};

inline constexpr std::array<TApiMember, 17> SettlementApiMembers{{
    {"transactionNo", TApiSource::apiText, "id"},
    {"transactionDate", TApiSource::apiDate, "transactionDate"},
    {"affiliate", TApiSource::apiText, "affiliate"},
    {"storefront", TApiSource::apiStoreFront, ""},
    {"sellerName", TApiSource::apiSellerName, ""},
    {"paymentDate", TApiSource::apiDate, "paymentDate"},
    {"orderDate", TApiSource::apiDate, "orderDate"},
    {"orderNumber", TApiSource::apiText, "orderNumber"},
    {"productBarcode", TApiSource::apiText, "barcode"},
    {"transactionType", TApiSource::apiRequestType, ""},
    {"productNameDescription", TApiSource::apiText, "description"},
    {"commissionInvoiceSerialNumber", TApiSource::apiText, "commissionInvoiceSerialNumber"},
    {"currency", TApiSource::apiCurrency, ""},
    {"exchangeRate", TApiSource::apiEmpty, ""},
    {"debit", TApiSource::apiAmount, "debt"},
    {"credit", TApiSource::apiAmount, "credit"},
    {"numeFisier", TApiSource::apiDocumentName, ""},
}};

struct TMarketplaceDocumentContext {
  const TMarketplaceTimeZone& Zone;
  std::string StoreFront;
  std::string SellerName;
  std::string DocumentName;
};

struct TMarketplaceDocument {
  std::string Text; // the JSON array, as the log function takes it
  // Each line's transactionNo and transactionDate texts, in document order.
  std::vector<std::pair<std::string, std::string>> Keys;
};

// The currency the storefront's amounts come in; fails for a storefront not known here.
std::string StoreFrontCurrency(std::string_view storeFront);

// Fails with EMarketplaceError naming the line and the field when an item holds a value
// of the wrong kind.
TMarketplaceDocument MarketplaceSettlementDocument(const std::vector<TSettlementRecord>& records,
                                                   const TMarketplaceDocumentContext& context);

} // namespace wv
