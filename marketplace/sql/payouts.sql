-- The import of a fetch from the marketplace's API. Applied again by `wvarnolet-db upgrade`
-- whenever this text changes; the payout tables change only through schema/steps.
--
-- A fetch is stored in two parts, each whole or not at all and each in a call of its own:
-- the settlement lines with their payout data, and the payout records. One part failing
-- (its fetch or its storing) leaves the other stored. Each part carries the record of what
-- was asked for it (trendyol_preluari), stored with it. Dates are the texts the log function
-- reads; numbers are plain texts ("123.45"); a member that is missing or empty holds nothing.

-- What was asked of the marketplace for a part, as the client writes it: a JSON array of
-- objects with magazin, tip, deLa and panaLa (days, yyyy-mm-dd) or ordinPlata, and rezultat.
create function zud_preluari_trendyol_ins(pjsonpreluari text)
returns void language plpgsql as $$
begin
  insert into trendyol_preluari (magazin, tip, de_la, pana_la, ordin_plata, rezultat)
  select p.magazin, p.tip, p."deLa"::date, p."panaLa"::date, nullif(btrim(p."ordinPlata"), ''),
         p.rezultat
    from json_to_recordset(coalesce(pjsonpreluari, '[]')::json)
           as p(magazin text, tip text, "deLa" text, "panaLa" text, "ordinPlata" text,
                rezultat text);
exception
  when check_violation or not_null_violation or invalid_datetime_format
       or datetime_field_overflow then
    raise exception 'Evidenta preluarii de la Trendyol nu are forma asteptata (%). '
                    'Nu s-a salvat nimic', sqlerrm;
end $$;

-- The settlement lines of a fetch through the log function, their payout data beside them,
-- and the record of what was asked. The marketplace's latest word on payment wins: a line
-- already stored takes the payment date and the commission invoice serial the service now
-- gives when they differ (an estimated payment date becomes the date paid), and the payment
-- order when the service gives one; every other member is only filled in, never
-- overwritten, as the log function does. A record the document repeats is taken as it
-- comes last. Besides the log function's counts, says how many stored lines took a new
-- payment date, a new serial and a new payment order.
create function o_incasari_trendyol_api_ins(pjsonincastrendyol text, pjsonplata text,
                                            pjsonpreluari text,
                                            out linii_noi integer,
                                            out linii_existente integer,
                                            out linii_completate integer,
                                            out data_platii_schimbata integer,
                                            out serie_factura_schimbata integer,
                                            out ordin_plata_schimbat integer)
language plpgsql as $$
declare
  v_rau text;
begin
  -- Before the log function, which leaves a line whose members differ as it is.
  with noi as (
    select distinct on (transaction_date, transaction_no)
           transaction_date, transaction_no, payment_date,
           nullif(btrim(commission_invoice_serial_number), '') as serie
      from zud_linii_bune(coalesce(pjsonincastrendyol, '[]')::json)
     order by transaction_date, transaction_no, rand desc),
  schimbate as (
    update log_incasari_trendyol s
       set payment_date = coalesce(n.payment_date, s.payment_date),
           commission_invoice_serial_number = coalesce(n.serie, s.commission_invoice_serial_number)
      from noi n, log_incasari_trendyol v
     where s.transaction_date = n.transaction_date and s.transaction_no = n.transaction_no
       and v.transaction_date = s.transaction_date and v.transaction_no = s.transaction_no
       and (n.payment_date is distinct from v.payment_date and n.payment_date is not null
            or n.serie is distinct from nullif(btrim(v.commission_invoice_serial_number), '')
               and n.serie is not null)
    returning n.payment_date is distinct from v.payment_date and n.payment_date is not null
                as data,
              n.serie is distinct from nullif(btrim(v.commission_invoice_serial_number), '')
                and n.serie is not null as serie)
  select count(*) filter (where data), count(*) filter (where serie)
    into data_platii_schimbata, serie_factura_schimbata
    from schimbate;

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
  with plata as (
    select distinct on (1, 2)
           zud_data_din_parti(zud_data_parti(p."transactionDate")) as transaction_date,
           btrim(p."transactionNo") as transaction_no,
           nullif(btrim(p."paymentOrderId"), '') as payment_order_id,
           nullif(p."commissionRate", '')::numeric as commission_rate,
           nullif(p."commissionAmount", '')::numeric as commission_amount,
           nullif(p."sellerRevenue", '')::numeric as seller_revenue
      from rows from (json_to_recordset(coalesce(pjsonplata, '[]')::json)
                        as ("transactionNo" text, "transactionDate" text, "paymentOrderId" text,
                            "commissionRate" text, "commissionAmount" text,
                            "sellerRevenue" text))
             with ordinality as p("transactionNo", "transactionDate", "paymentOrderId",
                                  "commissionRate", "commissionAmount", "sellerRevenue", o)
     order by 1, 2, p.o desc),
  scrise as (
    insert into log_incasari_trendyol_plata as t (transaction_date, transaction_no,
      payment_order_id, commission_rate, commission_amount, seller_revenue)
    select * from plata
    on conflict (transaction_date, transaction_no) do update
       set payment_order_id = coalesce(excluded.payment_order_id, t.payment_order_id),
           commission_rate = coalesce(t.commission_rate, excluded.commission_rate),
           commission_amount = coalesce(t.commission_amount, excluded.commission_amount),
           seller_revenue = coalesce(t.seller_revenue, excluded.seller_revenue)
    returning 1)
  -- The statement sees the payout data as it was before it: a line new in this call has
  -- none, and no payment order to change.
  select count(*) into ordin_plata_schimbat
    from plata p
    join log_incasari_trendyol_plata v on v.transaction_date = p.transaction_date
                                      and v.transaction_no = p.transaction_no
   where p.payment_order_id is not null and p.payment_order_id is distinct from v.payment_order_id;

  perform zud_preluari_trendyol_ins(pjsonpreluari);
end $$;

-- The payout records of a fetch (each payment order, what it paid, and every record of the
-- other-financials service it nets: deductions, cash advances, the marketplace's
-- corrections, ...), by the record's id, and the record of what was asked. A stored record
-- is the marketplace's latest word; a record the document repeats is taken as it comes
-- last. Says how many records are new and how many stored ones changed.
create function o_plati_trendyol_ins(pjsonplati text, pjsonpreluari text,
                                     out plati_noi integer, out plati_schimbate integer)
language plpgsql as $$
declare
  v_rau text;
begin
  select coalesce(p.id, '(fara id)') into v_rau
    from json_to_recordset(coalesce(pjsonplati, '[]')::json)
           as p(id text, "transactionType" text, "transactionDate" text)
   where zud_text_gol(p.id) or zud_text_gol(p."transactionType")
      or zud_data_din_parti(zud_data_parti(p."transactionDate")) is null
   limit 1;
  if found then
    raise exception 'Inregistrarea de plata % de la Trendyol nu are id, tip sau data valida. '
                    'Nu s-a salvat nimic', v_rau;
  end if;
  with plati as (
    select distinct on (1)
           btrim(p.id) as id, btrim(p."transactionType") as transaction_type,
           zud_data_din_parti(zud_data_parti(p."transactionDate")) as transaction_date,
           -- a payment order's own record may give its number as its id only
           coalesce(nullif(btrim(p."paymentOrderId"), ''),
                    case when btrim(p."transactionType") = 'PaymentOrder' then btrim(p.id) end)
             as payment_order_id,
           p.description, nullif(p.debit, '')::numeric as debit,
           nullif(p.credit, '')::numeric as credit
      from rows from (json_to_recordset(coalesce(pjsonplati, '[]')::json)
                        as (id text, "transactionType" text, "transactionDate" text,
                            "paymentOrderId" text, description text, debit text, credit text))
             with ordinality as p(id, "transactionType", "transactionDate", "paymentOrderId",
                                  description, debit, credit, o)
     order by 1, p.o desc),
  scrise as (
    insert into trendyol_plati as t (id, transaction_type, transaction_date, payment_order_id,
                                     description, debit, credit)
    select * from plati
    on conflict (id) do update
       set transaction_type = excluded.transaction_type,
           transaction_date = excluded.transaction_date,
           payment_order_id = excluded.payment_order_id,
           description = excluded.description, debit = excluded.debit, credit = excluded.credit
     where (t.transaction_type, t.transaction_date, t.payment_order_id, t.description, t.debit,
            t.credit) is distinct from
           (excluded.transaction_type, excluded.transaction_date, excluded.payment_order_id,
            excluded.description, excluded.debit, excluded.credit)
    returning xmax = 0 as nou)
  select count(*) filter (where nou), count(*) filter (where not nou)
    into plati_noi, plati_schimbate
    from scrise;

  perform zud_preluari_trendyol_ins(pjsonpreluari);
end $$;
