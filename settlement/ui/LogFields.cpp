#include "LogFields.h"

#include <array>

namespace wv {
namespace {
using enum TLogFieldKind;

constexpr std::array<TLogFieldInfo, LogFieldCount> Fields{{
    {"data_log", DateTime},
    {"transaction_no", Text},
    {"transaction_date", DateTime},
    {"affiliate", Text},
    {"storefront", Text},
    {"seller_name", Text},
    {"payment_date", DateTime},
    {"order_date", DateTime},
    {"order_number", Text},
    {"product_barcode", Text},
    {"transaction_type", Text},
    {"product_name_description", Text},
    {"commission_invoice_serial_number", Text},
    {"currency", Text},
    {"exchange_rate", Number},
    {"debit", Number},
    {"credit", Number},
    {"nume_fisier", Text},
    {"err_ins_zud", Text},
    {"data_fact", Date},
    {"tip_fact", Text},
    {"nr_fact", Text},
    {"val_fact", Number},
    {"moneda_fact", Text},
    {"data_ch", Date},
    {"tip_ch", Text},
    {"nr_ch", Text},
    {"val_ch_repartizata", Number},
    {"rest_de_incasat", Number},
    {"data_cmd", Date},
    {"tip_cmd", Text},
    {"nr_cmd", Text},
}};
} // namespace

const TLogFieldInfo& LogFieldInfo(TLogField field) {
  return Fields[static_cast<std::size_t>(field)];
}

} // namespace wv
