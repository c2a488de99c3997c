#pragma once
// The fifteen columns of a Trendyol settlement workbook, A to O: the header each must carry
// and the member of the settlement document its cells feed.

#include <array>
#include <string_view>

namespace wv {

struct TSettlementColumn {
  char Letter;
  std::string_view Header; // as the user is told to write it
  std::string_view Key;    // the document member
};

inline constexpr std::array<TSettlementColumn, 15> SettlementColumns{{
    {'A', "Transaction No", "transactionNo"},
    {'B', "Transaction Date", "transactionDate"},
    {'C', "Affiliate", "affiliate"},
    {'D', "Storefront", "storefront"},
    {'E', "Seller Name", "sellerName"},
    {'F', "Payment Date", "paymentDate"},
    {'G', "Order Date", "orderDate"},
    {'H', "Order Number", "orderNumber"},
    {'I', "Product Barcode", "productBarcode"},
    {'J', "Transaction Type", "transactionType"},
    {'K', "Product Name / Description", "productNameDescription"},
    {'L', "Commission Invoice Serial Number", "commissionInvoiceSerialNumber"},
    {'M', "Currency", "currency"},
    {'N', "Debit", "debit"},
    {'O', "Credit", "credit"},
}};

} // namespace wv
