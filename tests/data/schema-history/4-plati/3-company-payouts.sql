-- What the marketplace pays, as its API gives it, loaded after company-trendyol.sql and
-- before company-reconciliation.sql. The settlement workbook has none of it: a company that
-- only imports workbooks keeps these tables empty, and the reconciliation says why it cannot
-- check its payouts. The log's own columns and its function stay as they are.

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

-- The import of a fetch: its lines through the log function, then their payout data and the
-- payout records, in one call, so that all of it is stored or none of it. Dates are the texts
-- the log function reads; numbers are plain texts ("123.45"); a member that is missing or
-- empty holds nothing. A line's payout data already stored is kept where the new fetch has
-- none (a line is fetched before its payment order exists); a payout record is the
-- marketplace's latest word; a record the document repeats is taken as it comes last.
create function o_incasari_trendyol_api_ins(pjsonincastrendyol text, pjsonplata text,
                                            pjsonplati text,
                                            out linii_noi integer,
                                            out linii_existente integer,
                                            out linii_completate integer)
language plpgsql as $$
declare
  v_rau text;
begin
  select l.linii_noi, l.linii_existente, l.linii_completate
    into linii_noi, linii_existente, linii_completate
    from o_incasari_trendyol_log_ins(pjsonincastrendyol, psursa => 'api') l;

  select coalesce(p."transactionNo", '(fara numar)') into v_rau
    from json_to_recordset(coalesce(pjsonplata, '[]')::json)
           as p("transactionNo" text, "transactionDate" text)
   where zud_data_din_parti(zud_data_parti(p."transactionDate")) is null
   limit 1;
  if found then
    raise exception 'Datele de plata ale tranzactiei % nu au o data valida. Nu s-a salvat nimic',
      v_rau;
  end if;
  insert into log_incasari_trendyol_plata as t (transaction_date, transaction_no,
    payment_order_id, commission_rate, commission_amount, seller_revenue)
  select distinct on (1, 2)
         zud_data_din_parti(zud_data_parti(p."transactionDate")), btrim(p."transactionNo"),
         nullif(btrim(p."paymentOrderId"), ''), nullif(p."commissionRate", '')::numeric,
         nullif(p."commissionAmount", '')::numeric, nullif(p."sellerRevenue", '')::numeric
    from rows from (json_to_recordset(coalesce(pjsonplata, '[]')::json)
                      as ("transactionNo" text, "transactionDate" text, "paymentOrderId" text,
                          "commissionRate" text, "commissionAmount" text, "sellerRevenue" text))
           with ordinality as p("transactionNo", "transactionDate", "paymentOrderId",
                                "commissionRate", "commissionAmount", "sellerRevenue", o)
   order by 1, 2, p.o desc
  on conflict (transaction_date, transaction_no) do update
     set payment_order_id = coalesce(excluded.payment_order_id, t.payment_order_id),
         commission_rate = coalesce(excluded.commission_rate, t.commission_rate),
         commission_amount = coalesce(excluded.commission_amount, t.commission_amount),
         seller_revenue = coalesce(excluded.seller_revenue, t.seller_revenue);

  select coalesce(p.id, '(fara id)') into v_rau
    from json_to_recordset(coalesce(pjsonplati, '[]')::json)
           as p(id text, "transactionType" text, "transactionDate" text)
   where zud_text_gol(p.id)
      or p."transactionType" is distinct from 'PaymentOrder'
         and p."transactionType" is distinct from 'DeductionInvoices'
      or zud_data_din_parti(zud_data_parti(p."transactionDate")) is null
   limit 1;
  if found then
    raise exception 'Inregistrarea de plata % de la Trendyol nu are id, tip (PaymentOrder sau '
                    'DeductionInvoices) sau data valida. Nu s-a salvat nimic', v_rau;
  end if;
  insert into trendyol_plati as t (id, transaction_type, transaction_date, payment_order_id,
                                   description, debit, credit)
  select distinct on (1)
         btrim(p.id), p."transactionType", zud_data_din_parti(zud_data_parti(p."transactionDate")),
         -- a payment order's own record may give its number as its id only
         coalesce(nullif(btrim(p."paymentOrderId"), ''),
                  case when p."transactionType" = 'PaymentOrder' then btrim(p.id) end),
         p.description, nullif(p.debit, '')::numeric,
         nullif(p.credit, '')::numeric
    from rows from (json_to_recordset(coalesce(pjsonplati, '[]')::json)
                      as (id text, "transactionType" text, "transactionDate" text,
                          "paymentOrderId" text, description text, debit text, credit text))
           with ordinality as p(id, "transactionType", "transactionDate", "paymentOrderId",
                                description, debit, credit, o)
   order by 1, p.o desc
  on conflict (id) do update
     set transaction_type = excluded.transaction_type,
         transaction_date = excluded.transaction_date,
         payment_order_id = excluded.payment_order_id,
         description = excluded.description, debit = excluded.debit, credit = excluded.credit;
end $$;
