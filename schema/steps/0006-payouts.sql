-- present when: to_regclass('trendyol_plati') is not null
-- What the marketplace pays, as its API gives it. The settlement workbook has none of it: a
-- company that only imports workbooks keeps these tables empty, and the reconciliation says
-- why it cannot check its payouts. The log's own columns and its function stay as they are.

-- Per line fetched from the API, what the workbook lacks: the payment order that paid it
-- (none until the marketplace pays it) and the commission and the seller's revenue as the
-- marketplace counts them, unsigned as the service gives them (the line's type gives the
-- sign). A row goes with its line.
create table log_incasari_trendyol_plata (
  transaction_date  timestamp not null,
  transaction_no    text not null,
  payment_order_id  text,
  commission_rate   numeric(9, 4),
  commission_amount numeric(18, 4),
  seller_revenue    numeric(18, 4),
  primary key (transaction_date, transaction_no),
  foreign key (transaction_date, transaction_no) references log_incasari_trendyol
    on delete cascade on update cascade
);
create index log_incasari_trendyol_plata_ordin on log_incasari_trendyol_plata (payment_order_id);

-- The other-financials records of the payouts: each payment order (what was paid, debit)
-- and each deduction invoice the marketplace takes off a payment order, by the record's id.
create table trendyol_plati (
  id               text primary key,
  transaction_type text not null check (transaction_type in ('PaymentOrder', 'DeductionInvoices')),
  transaction_date timestamp not null,
  payment_order_id text,
  description      text,
  debit            numeric(18, 4),
  credit           numeric(18, 4)
);
create index trendyol_plati_ordin on trendyol_plati (payment_order_id);
