-- The import of a fetch from the marketplace's API. Applied again by `wvarnolet-db upgrade`
-- whenever this text changes; the payout tables change only through schema/steps.
--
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
