-- present when: to_regclass('log_incasari_trendyol_payment_date') is not null
-- The reconciliation finds a period's lines by their payment date, and an order's lines by
-- its number.
create index log_incasari_trendyol_payment_date on log_incasari_trendyol (payment_date);
create index log_incasari_trendyol_order_number on log_incasari_trendyol (order_number);
