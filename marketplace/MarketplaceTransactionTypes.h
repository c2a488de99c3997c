#pragma once
// The transaction types a fetch asks the marketplace for, one type to a request, and the
// service that gives each: the settlements (the lines of the log: sales, returns, discounts,
// coupons, refunds, provisions, the marketplace's revenue and commission corrections, each with
// its cancel) and the other financials (the payout records: each payment order and every record
// it nets). A storefront serves some of them; a type it refuses as unknown is remembered as
// not served (MarketplaceFetchPlan.h).

#include <string_view>

namespace wv {

enum class TMarketplaceService { Settlements, OtherFinancials };

struct TFetchedType {
  std::string_view Name; // the transactionType asked for
  TMarketplaceService Service;
  // The type this name is another spelling of, asked only where the storefront does not
  // serve that one; its lines are logged under that one's name.
  std::string_view SpellingOf = {};

  bool Settlement() const { return Service == TMarketplaceService::Settlements; }
  std::string_view LogName() const { return SpellingOf.empty() ? Name : SpellingOf; }
};

inline constexpr std::string_view ServicePath(TMarketplaceService service) {
  return service == TMarketplaceService::Settlements ? "settlements" : "otherfinancials";
}

// In the order a window of days is fetched: the payout records first, so that the payment
// orders are known when their lines are asked for, then the lines.
inline constexpr TFetchedType FetchedTypes[] = {
    {"PaymentOrder", TMarketplaceService::OtherFinancials},
    {"DeductionInvoices", TMarketplaceService::OtherFinancials},
    {"CashAdvance", TMarketplaceService::OtherFinancials},
    {"FinancialItem", TMarketplaceService::OtherFinancials},
    {"CommissionAgreementInvoice", TMarketplaceService::OtherFinancials},
    {"ReturnInvoice", TMarketplaceService::OtherFinancials},
    {"WireTransfer", TMarketplaceService::OtherFinancials},
    {"IncomingTransfer", TMarketplaceService::OtherFinancials},
    {"Stoppage", TMarketplaceService::OtherFinancials},
    {"Sale", TMarketplaceService::Settlements},
    {"Return", TMarketplaceService::Settlements},
    {"Discount", TMarketplaceService::Settlements},
    {"DiscountCancel", TMarketplaceService::Settlements},
    {"Coupon", TMarketplaceService::Settlements},
    {"CouponCancel", TMarketplaceService::Settlements},
    {"ManualRefund", TMarketplaceService::Settlements},
    // The service's documentation spells it both ways.
    {"ManuelRefund", TMarketplaceService::Settlements, "ManualRefund"},
    {"ManualRefundCancel", TMarketplaceService::Settlements},
    {"ManuelRefundCancel", TMarketplaceService::Settlements, "ManualRefundCancel"},
    {"ProvisionPositive", TMarketplaceService::Settlements},
    {"ProvisionNegative", TMarketplaceService::Settlements},
    {"TYDiscount", TMarketplaceService::Settlements},
    {"TYDiscountCancel", TMarketplaceService::Settlements},
    {"TYCoupon", TMarketplaceService::Settlements},
    {"TYCouponCancel", TMarketplaceService::Settlements},
    {"SellerRevenuePositive", TMarketplaceService::Settlements},
    {"SellerRevenueNegative", TMarketplaceService::Settlements},
    {"SellerRevenuePositiveCancel", TMarketplaceService::Settlements},
    {"SellerRevenueNegativeCancel", TMarketplaceService::Settlements},
    {"CommissionPositive", TMarketplaceService::Settlements},
    {"CommissionNegative", TMarketplaceService::Settlements},
    {"CommissionPositiveCancel", TMarketplaceService::Settlements},
    {"CommissionNegativeCancel", TMarketplaceService::Settlements},
};

// The type of that name; null for a name that is not fetched.
inline constexpr const TFetchedType* FindFetchedType(std::string_view name) {
  for (const TFetchedType& type : FetchedTypes)
    if (type.Name == name)
      return &type;
  return nullptr;
}

} // namespace wv
