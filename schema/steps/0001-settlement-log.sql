-- present when: to_regclass('log_incasari_trendyol') is not null
-- The settlement log: one row per Trendyol settlement line.
create table log_incasari_trendyol (
  data_log                         timestamp(0) not null default localtimestamp(0),
  transaction_no                   text not null,
  transaction_date                 timestamp not null,
  affiliate                        text,
  storefront                       text,
  seller_name                      text,
  payment_date                     timestamp,
  order_date                       timestamp,
  order_number                     text,
  product_barcode                  text,
  transaction_type                 text,
  product_name_description         text,
  commission_invoice_serial_number text,
  currency                         text,
  exchange_rate                    numeric(18, 6),
  debit                            numeric(18, 4),
  credit                           numeric(18, 4),
  nume_fisier                      text,
  err_ins_zud                      text,
  primary key (transaction_date, transaction_no)
);
