-- The reconciliation of a period: the settlement lines whose payment date falls in the
-- period, checked against the ERP's orders, invoices, receipts and allocations, and against
-- the marketplace's payment orders. Each check is a function returning rows of one shape
-- (zud_reconciliere_rand), one row per exception; zud_reconciliere gathers them in the
-- checks' order, and zud_reconciliere_sumar gives the totals of the report's two chains. A
-- check added later is one more function of that shape and one more line in
-- zud_reconciliere. Every statement is set-based: a month of 100,000 lines is read a few
-- times whole, never a line at a time. The check functions are single queries the planner
-- inlines into the statement that calls them, so they are planned for the period given.
-- Applied again by `wvarnolet-db upgrade` whenever this text changes, after the settlement
-- log's and the marketplace's functions it calls; the indexes it reads by are a step of
-- schema/steps.
--
-- Amounts of a line are credit - debit, as the generated receipt's value; the log keeps four
-- decimals and the documents two, so differences up to zud_reconciliere_toleranta() are
-- not differences.

create type zud_reconciliere_rand as (
  cod              text,      -- the check: COMANDA, FACTURA, CHITANTA, REST, ALTE, PLATA
  motiv            text,      -- what is wrong, in words
  -- The line the row is about; for a row of an order or of a type of lines, its first line.
  transaction_date timestamp,
  transaction_no   text,
  transaction_type text,
  payment_date     timestamp,
  order_date       date,      -- the order's day, as its document is dated
  order_number     text,
  documente        text,      -- the ERP documents involved: "tip nr din yyyy-mm-dd, ..."
  nr_linii         integer,   -- the lines the row sums
  suma_linii       numeric,   -- their credit - debit
  suma_zud         numeric,   -- the ERP's amount it is compared with
  diferenta        numeric,   -- what does not match (null for the totals of other lines)
  incasare_lipsa   boolean    -- a receipt the generation can make for the line
);

create function zud_reconciliere_toleranta()
returns numeric language sql immutable parallel safe as $$ select 0.01::numeric $$;

create function zud_reconciliere_suma(p_credit numeric, p_debit numeric)
returns numeric language sql immutable parallel safe as $$
  select coalesce(p_credit, 0) - coalesce(p_debit, 0)
$$;

create function zud_reconciliere_document(p_data date, p_tip text, p_nr text)
returns text language sql stable parallel safe as $$
  select p_tip || ' ' || p_nr || ' din ' || to_char(p_data, 'YYYY-MM-DD')
$$;

-- The receipt type of a sale or return line.
create function zud_reconciliere_tip_incasare(p_transaction_type text)
returns text language sql immutable parallel safe as $$
  select case p_transaction_type when 'Sale' then 'Ch_INC' when 'Return' then 'Ch_PL' end
$$;

-- The marketplace's commission lines (CommissionPositive, CommissionNegative, ... and the
-- workbook's Commission); the other lines that are neither sales nor returns are deductions.
create function zud_reconciliere_comision(p_transaction_type text)
returns boolean language sql immutable parallel safe as $$
  select coalesce(p_transaction_type ilike 'commission%', false)
$$;

create function zud_reconciliere_linii(p_de_la date, p_pana_la date)
returns setof log_incasari_trendyol language sql stable as $$
  select * from log_incasari_trendyol
   where payment_date >= p_de_la and payment_date < p_pana_la + 1
$$;

-- The period's sales and returns, with the day of their order, the type and number their
-- receipt has, and their amount.
create function zud_reconciliere_vanzari(p_de_la date, p_pana_la date)
returns table (transaction_date timestamp, transaction_no text, transaction_type text,
               payment_date timestamp, data_cmd date, order_number text, tip_ch text,
               nr_ch text, suma numeric)
language sql stable as $$
  select l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date,
         l.order_date::date, l.order_number, zud_reconciliere_tip_incasare(l.transaction_type),
         right(l.transaction_no, 15), zud_reconciliere_suma(l.credit, l.debit)
    from zud_reconciliere_linii(p_de_la, p_pana_la) l
   where l.transaction_type in ('Sale', 'Return')
$$;

-- The period's other lines: commission, discounts, coupons and the rest.
create function zud_reconciliere_alte_linii(p_de_la date, p_pana_la date)
returns setof log_incasari_trendyol language sql stable as $$
  select * from zud_reconciliere_linii(p_de_la, p_pana_la) l
   where l.transaction_type is null or l.transaction_type not in ('Sale', 'Return')
$$;

-- The orders of the period's sales and returns, each with its first line.
create function zud_reconciliere_comenzi(p_de_la date, p_pana_la date)
returns table (data_cmd date, order_number text, transaction_date timestamp,
               transaction_no text, transaction_type text, payment_date timestamp)
language sql stable as $$
  select distinct on (v.data_cmd, v.order_number)
         v.data_cmd, v.order_number, v.transaction_date, v.transaction_no, v.transaction_type,
         v.payment_date
    from zud_reconciliere_vanzari(p_de_la, p_pana_la) v
   where not zud_text_gol(v.order_number) and v.data_cmd is not null
   order by v.data_cmd, v.order_number, v.transaction_date, v.transaction_no
$$;

-- COMANDA: a sale or return line whose order has no Cmd_C on the order's day; when the
-- number is there on another day (the dates written in another time zone, near midnight),
-- the row says which.
create function zud_reconciliere_comanda(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with fara as materialized (
    select v.* from zud_reconciliere_vanzari(p_de_la, p_pana_la) v
     where not exists (select 1 from doc
                        where doc.data_doc = v.data_cmd and doc.tip_doc = 'Cmd_C'
                          and doc.nr_doc = v.order_number)),
  alte_zile as (
    select d.nr_doc,
           string_agg(zud_reconciliere_document(d.data_doc, d.tip_doc, d.nr_doc), ', '
                      order by d.data_doc) as documente,
           string_agg(to_char(d.data_doc, 'YYYY-MM-DD'), ', ' order by d.data_doc) as zile
      from doc d
     where d.tip_doc = 'Cmd_C' and d.nr_doc in (select order_number from fara)
     group by d.nr_doc)
  select 'COMANDA'::text,
         case when zud_text_gol(f.order_number) or f.data_cmd is null
                then 'Linia nu are comanda: lipseste order_number sau order_date'
              when a.zile is null then 'Comanda lipseste'
              else 'Comanda nu este in ziua ' || to_char(f.data_cmd, 'YYYY-MM-DD') ||
                   ', ci in ' || a.zile || ' (data scrisa in alt fus orar?)' end,
         f.transaction_date, f.transaction_no, f.transaction_type, f.payment_date, f.data_cmd,
         f.order_number, a.documente, 1, f.suma, null::numeric, f.suma, false
    from fara f left join alte_zile a on a.nr_doc = f.order_number
   order by f.transaction_date, f.transaction_no
$$;

-- FACTURA: an order of the period without invoices, or whose invoices (FactCI and FactCE,
-- returns negative) do not add up to its sale and return lines. Every invoice and every
-- line of the order count, of any date: the log statement shows only the latest invoice and
-- the generation allocates each line to it, so an order invoiced in parts is seen only here.
create function zud_reconciliere_factura(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with comenzi as materialized (select * from zud_reconciliere_comenzi(p_de_la, p_pana_la)),
  linii as (
    select c.data_cmd, c.order_number, count(*) as nr,
           sum(zud_reconciliere_suma(l.credit, l.debit)) as suma
      from comenzi c
      join log_incasari_trendyol l on l.order_number = c.order_number
                                  and l.order_date::date = c.data_cmd
     where l.transaction_type in ('Sale', 'Return')
     group by c.data_cmd, c.order_number),
  facturi as (
    select f.data_doc_baza, f.nr_doc_baza, count(*) as nr, sum(f.val_mon) as suma,
           string_agg(zud_reconciliere_document(f.data_doc, f.tip_doc, f.nr_doc), ', '
                      order by f.data_doc, f.tip_doc, f.nr_doc) as documente
      from doc f
     where f.tip_doc in ('FactCI', 'FactCE') and f.tip_doc_baza = 'Cmd_C'
       and (f.data_doc_baza, f.nr_doc_baza) in (select data_cmd, order_number from comenzi)
     group by f.data_doc_baza, f.nr_doc_baza)
  select 'FACTURA'::text,
         case when f.nr is null then 'Factura lipseste'
              when f.nr = 1 then 'Factura nu corespunde liniilor comenzii'
              else 'Cele ' || f.nr || ' facturi ale comenzii nu corespund liniilor ei' end,
         c.transaction_date, c.transaction_no, c.transaction_type, c.payment_date, c.data_cmd,
         c.order_number, f.documente, l.nr::integer, l.suma, f.suma, l.suma - coalesce(f.suma, 0),
         false
    from comenzi c
    join linii l on l.data_cmd = c.data_cmd and l.order_number = c.order_number
    left join facturi f on f.data_doc_baza = c.data_cmd and f.nr_doc_baza = c.order_number
   where f.nr is null or abs(l.suma - f.suma) > zud_reconciliere_toleranta()
   order by c.transaction_date, c.transaction_no
$$;

-- CHITANTA: a sale or return line without its receipt (Ch_INC or Ch_PL numbered with the
-- last 15 characters of the transaction number, on the payment day), whose receipt is on
-- another day or there more than once, whose receipt's amount is not the line's, or whose
-- receipt is not allocated for its whole amount.
create function zud_reconciliere_chitanta(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with linii as materialized (select * from zud_reconciliere_vanzari(p_de_la, p_pana_la)),
  -- Every receipt of a line's type and number, on any day.
  chitante as materialized (
    select l.transaction_date, l.transaction_no, d.data_doc, d.tip_doc, d.nr_doc, d.val_mon,
           d.data_doc = l.payment_date::date as in_ziua
      from linii l join doc d on d.tip_doc = l.tip_ch and d.nr_doc = l.nr_ch),
  per_linie as (
    select transaction_date, transaction_no, count(*) as nr, bool_or(in_ziua) as in_ziua,
           sum(val_mon) as suma,
           string_agg(zud_reconciliere_document(data_doc, tip_doc, nr_doc), ', '
                      order by data_doc) as documente
      from chitante group by transaction_date, transaction_no),
  in_ziua as (
    select c.transaction_date, c.transaction_no, c.val_mon,
           zud_reconciliere_document(c.data_doc, c.tip_doc, c.nr_doc) as documente,
           coalesce((select sum(f.val_fin) from doc_fin f
                      where f.data_doc_fin = c.data_doc and f.tip_doc_fin = c.tip_doc
                        and f.nr_doc_fin = c.nr_doc), 0) as repartizat
      from chitante c where c.in_ziua),
  randuri as (
    select l.*, 1 as ordine, 'Incasarea lipseste'::text as motiv, null::text as documente,
           null::numeric as suma_zud, l.suma as diferenta, true as lipsa
      from linii l
     where not exists (select 1 from per_linie p
                        where p.transaction_date = l.transaction_date
                          and p.transaction_no = l.transaction_no)
    union all
    select l.*, 2,
           case when not p.in_ziua
                  then 'Incasarea nu este in ziua platii ' || to_char(l.payment_date, 'YYYY-MM-DD')
                else 'Incasarea exista de ' || p.nr || ' ori' end,
           p.documente, p.suma, l.suma - p.suma, false
      from linii l
      join per_linie p on p.transaction_date = l.transaction_date
                      and p.transaction_no = l.transaction_no
     where not p.in_ziua or p.nr > 1
    union all
    select l.*, 3, 'Suma incasarii difera de linie', z.documente, z.val_mon, l.suma - z.val_mon,
           false
      from linii l
      join in_ziua z on z.transaction_date = l.transaction_date
                    and z.transaction_no = l.transaction_no
     where abs(l.suma - z.val_mon) > zud_reconciliere_toleranta()
    union all
    select l.*, 4,
           case when z.repartizat = 0 then 'Incasarea nu este repartizata pe nicio factura'
                else 'Incasarea este repartizata cu alta suma decat valoarea ei' end,
           z.documente, z.repartizat, z.val_mon - z.repartizat, false
      from linii l
      join in_ziua z on z.transaction_date = l.transaction_date
                    and z.transaction_no = l.transaction_no
     where abs(z.val_mon - z.repartizat) > zud_reconciliere_toleranta())
  select 'CHITANTA'::text, r.motiv, r.transaction_date, r.transaction_no, r.transaction_type,
         r.payment_date, r.data_cmd, r.order_number, r.documente, 1, r.suma, r.suma_zud,
         r.diferenta, r.lipsa
    from randuri r
   order by r.transaction_date, r.transaction_no, r.ordine
$$;

-- REST: an invoice of the period's orders that is left open (or collected beyond its
-- value) although every line it invoices (the order's sales for an invoice, its returns for
-- a negative one) has its receipt: the open amount is not explained by a missing receipt.
create function zud_reconciliere_rest(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with deschise as materialized (
    select c.*, f.data_doc, f.tip_doc, f.nr_doc, f.val_mon, r.rest_mon_com
      from zud_reconciliere_comenzi(p_de_la, p_pana_la) c
      join doc f on f.data_doc_baza = c.data_cmd and f.tip_doc_baza = 'Cmd_C'
                and f.nr_doc_baza = c.order_number and f.tip_doc in ('FactCI', 'FactCE')
      join view_doc_com_rest_curent r on r.data_doc = f.data_doc and r.tip_doc = f.tip_doc
                                     and r.nr_doc = f.nr_doc
     where abs(r.rest_mon_com) > zud_reconciliere_toleranta()),
  linii as (
    select d.data_doc, d.tip_doc, d.nr_doc, count(*) as nr, count(ch.nr_doc) as cu_incasare,
           sum(zud_reconciliere_suma(l.credit, l.debit)) as suma
      from deschise d
      join log_incasari_trendyol l
        on l.order_number = d.order_number and l.order_date::date = d.data_cmd
       and l.transaction_type = case when d.val_mon >= 0 then 'Sale' else 'Return' end
      left join doc ch on ch.data_doc = l.payment_date::date
                      and ch.tip_doc = zud_reconciliere_tip_incasare(l.transaction_type)
                      and ch.nr_doc = right(l.transaction_no, 15)
     group by d.data_doc, d.tip_doc, d.nr_doc)
  select 'REST'::text,
         case when sign(d.rest_mon_com) = sign(d.val_mon)
                then 'Factura ramane deschisa, desi toate liniile ei au incasari'
              else 'Factura este incasata peste valoarea ei' end,
         d.transaction_date, d.transaction_no, d.transaction_type, d.payment_date, d.data_cmd,
         d.order_number, zud_reconciliere_document(d.data_doc, d.tip_doc, d.nr_doc),
         l.nr::integer, l.suma, d.val_mon, d.rest_mon_com, false
    from deschise d
    join linii l on l.data_doc = d.data_doc and l.tip_doc = d.tip_doc and l.nr_doc = d.nr_doc
   where l.nr = l.cu_incasare
   order by d.transaction_date, d.transaction_no, d.data_doc, d.tip_doc, d.nr_doc
$$;

-- ALTE: the lines that are neither sales nor returns (commission, discounts, coupons, ...),
-- totalled by type. Not errors: they are part of what the marketplace pays.
create function zud_reconciliere_alte(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with alte as materialized (select * from zud_reconciliere_alte_linii(p_de_la, p_pana_la)),
  prima as (
    select distinct on (transaction_type) transaction_type, transaction_date, transaction_no,
           payment_date, order_date, order_number
      from alte order by transaction_type, transaction_date, transaction_no),
  total as (
    select transaction_type, count(*) as nr, sum(zud_reconciliere_suma(credit, debit)) as suma
      from alte group by transaction_type)
  select 'ALTE'::text,
         'Linii de tip ' || coalesce(nullif(p.transaction_type, ''), '(fara tip)') ||
         ', care nu se importa in ZUD',
         p.transaction_date, p.transaction_no, p.transaction_type, p.payment_date,
         p.order_date::date, p.order_number, null::text, t.nr::integer, t.suma, null::numeric,
         null::numeric, false
    from prima p join total t on t.transaction_type is not distinct from p.transaction_type
   order by p.transaction_type
$$;

-- A payout member of a line (its seller revenue, its commission) signed as the line's amount:
-- the service gives them unsigned, and a return takes them back.
create function zud_reconciliere_cu_semn(p_credit numeric, p_debit numeric, p_valoare numeric)
returns numeric language sql immutable parallel safe as $$
  select sign(zud_reconciliere_suma(p_credit, p_debit)) * abs(p_valoare)
$$;

-- The period's lines with the marketplace's payout data (the lines fetched from its API),
-- with their amount and the seller's revenue and commission signed as the amount is.
create function zud_reconciliere_linii_plata(p_de_la date, p_pana_la date)
returns table (transaction_date timestamp, transaction_no text, transaction_type text,
               payment_date timestamp, order_date timestamp, order_number text,
               payment_order_id text, suma numeric, venit numeric, comision numeric)
language sql stable as $$
  select l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date, l.order_date,
         l.order_number, p.payment_order_id, zud_reconciliere_suma(l.credit, l.debit),
         zud_reconciliere_cu_semn(l.credit, l.debit, p.seller_revenue),
         zud_reconciliere_cu_semn(l.credit, l.debit, p.commission_amount)
    from zud_reconciliere_linii(p_de_la, p_pana_la) l
    join log_incasari_trendyol_plata p on p.transaction_date = l.transaction_date
                                      and p.transaction_no = l.transaction_no
$$;

-- The period's payment orders: those that paid its lines, and those made in it.
create function zud_reconciliere_ordine(p_de_la date, p_pana_la date)
returns table (payment_order_id text) language sql stable as $$
  select payment_order_id from zud_reconciliere_linii_plata(p_de_la, p_pana_la)
   where payment_order_id is not null
  union
  select payment_order_id from trendyol_plati
   where transaction_type = 'PaymentOrder' and payment_order_id is not null
     and transaction_date >= p_de_la and transaction_date < p_pana_la + 1
$$;

-- What each of the period's payment orders paid and took off: the payment order's records
-- (debit - credit: a payout is a debit of the seller's account) and every other record it
-- nets (deduction and commission-agreement invoices, cash advances, the marketplace's
-- corrections, ...: a credit of the seller's account counts against the deductions).
create function zud_reconciliere_plati(p_de_la date, p_pana_la date)
returns table (payment_order_id text, nr_ordine bigint, data_plata timestamp, platit numeric,
               deduceri numeric)
language sql stable as $$
  select o.payment_order_id,
         count(t.id) filter (where t.transaction_type = 'PaymentOrder'),
         min(t.transaction_date) filter (where t.transaction_type = 'PaymentOrder'),
         coalesce(sum(zud_reconciliere_suma(t.debit, t.credit))
                    filter (where t.transaction_type = 'PaymentOrder'), 0),
         coalesce(sum(zud_reconciliere_suma(t.debit, t.credit))
                    filter (where t.transaction_type <> 'PaymentOrder'), 0)
    from zud_reconciliere_ordine(p_de_la, p_pana_la) o
    left join trendyol_plati t on t.payment_order_id = o.payment_order_id
   group by o.payment_order_id
$$;

-- PLATA: a payment order of the period whose lines' seller revenue, less its deductions,
-- is not what it paid (every line of the payment order counts, of any payment date), or
-- that the fetches never brought; and, in one row, the period's lines the marketplace has
-- not paid yet. Only lines fetched from the API carry a payment order, and the check is
-- made only once a fetch has brought payout records (a storefront without the service
-- never does).
create function zud_reconciliere_plata(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with plati as materialized (select * from zud_reconciliere_plati(p_de_la, p_pana_la)),
  linii as (
    select p.payment_order_id, l.transaction_date, l.transaction_no, l.transaction_type,
           l.payment_date, l.order_date, l.order_number,
           zud_reconciliere_cu_semn(l.credit, l.debit, p.seller_revenue) as venit
      from log_incasari_trendyol_plata p
      join log_incasari_trendyol l on l.transaction_date = p.transaction_date
                                  and l.transaction_no = p.transaction_no
     where p.payment_order_id in (select payment_order_id from plati)),
  venit as (
    select payment_order_id, count(*) as nr, coalesce(sum(venit), 0) as venit
      from linii group by payment_order_id),
  prima as (
    select distinct on (payment_order_id) *
      from linii order by payment_order_id, transaction_date, transaction_no),
  neplatite as materialized (
    select * from zud_reconciliere_linii_plata(p_de_la, p_pana_la)
     where payment_order_id is null),
  neplatite_total as (select count(*) as nr, sum(venit) as venit from neplatite),
  neplatita_prima as (select * from neplatite order by transaction_date, transaction_no limit 1),
  randuri as (
    select 1 as ordine, pl.payment_order_id,
           case when pl.nr_ordine = 0
                  then 'Ordinul de plata nu a fost preluat din Trendyol'
                when v.nr is null
                  then 'Ordinul de plata nu are linii preluate din Trendyol'
                else 'Venitul liniilor, minus deducerile, difera de suma platita' end as motiv,
           f.transaction_date, f.transaction_no, f.transaction_type, f.payment_date,
           f.order_date::date as order_date, f.order_number,
           'Ordin de plata ' || pl.payment_order_id ||
             coalesce(' din ' || to_char(pl.data_plata, 'YYYY-MM-DD'), '') ||
             ': platit ' || replace(trim_scale(pl.platit)::text, '.', ',') || ', deduceri ' ||
             replace(trim_scale(pl.deduceri)::text, '.', ',') as documente,
           coalesce(v.nr, 0) as nr, coalesce(v.venit, 0) as venit,
           pl.platit + pl.deduceri as suma_zud,
           coalesce(v.venit, 0) - pl.deduceri - pl.platit as diferenta
      from plati pl
      left join venit v on v.payment_order_id = pl.payment_order_id
      left join prima f on f.payment_order_id = pl.payment_order_id
     where pl.nr_ordine = 0
        or abs(coalesce(v.venit, 0) - pl.deduceri - pl.platit) > zud_reconciliere_toleranta()
    union all
    select 2, null, 'Linii inca neplatite de Trendyol (fara ordin de plata)',
           l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date,
           l.order_date::date, l.order_number, null, n.nr, n.venit, null, n.venit
      from neplatite_total n, neplatita_prima l)
  select 'PLATA'::text, r.motiv, r.transaction_date, r.transaction_no, r.transaction_type,
         r.payment_date, r.order_date, r.order_number, r.documente, r.nr::integer, r.venit,
         r.suma_zud, r.diferenta, false
    from randuri r
   order by r.ordine, r.payment_order_id
$$;

-- Every check's rows, in the checks' order and each check's own. Each check is planned for
-- the period given (a custom plan): planned for any period, the lines of the period were
-- guessed at a few dozen, and joins chosen for that took seconds on 10,000 lines.
create function zud_reconciliere(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language plpgsql stable
set plan_cache_mode = force_custom_plan as $$
begin
  return query select * from zud_reconciliere_comanda(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_factura(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_chitanta(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_rest(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_alte(p_de_la, p_pana_la);
  if exists (select from trendyol_plati) then
    return query select * from zud_reconciliere_plata(p_de_la, p_pana_la);
  end if;
end $$;

-- The totals of the report's chains: the period's sales and returns, the receipts found for
-- them (on the payment day) and what is left open on the invoices of their orders; and the
-- same lines less commission and deductions, against the payouts. The commission of a line
-- fetched from the API is a member of the line, not a line of its own, and the deductions
-- of the period's payment orders are the marketplace's records beside the lines. Without any
-- payout record (a company that imports workbooks only, or whose storefront does not give
-- them) suma_plati is null, and plata_motiv says why.
create function zud_reconciliere_sumar(p_de_la date, p_pana_la date)
returns table (nr_linii bigint, suma_linii numeric, suma_incasari numeric,
               rest_facturi numeric, suma_comision numeric, suma_deduceri numeric,
               suma_plati numeric, plata_motiv text)
language sql stable as $$
  with vanzari as (
    select count(*) as nr, coalesce(sum(v.suma), 0) as suma,
           coalesce(sum(ch.val_mon), 0) as incasari
      from zud_reconciliere_vanzari(p_de_la, p_pana_la) v
      left join doc ch on ch.data_doc = v.payment_date::date and ch.tip_doc = v.tip_ch
                      and ch.nr_doc = v.nr_ch),
  alte as (
    select coalesce(sum(zud_reconciliere_suma(debit, credit))
                      filter (where zud_reconciliere_comision(transaction_type)), 0) as comision,
           coalesce(sum(zud_reconciliere_suma(debit, credit))
                      filter (where not zud_reconciliere_comision(transaction_type)), 0)
             as deduceri
      from zud_reconciliere_alte_linii(p_de_la, p_pana_la)),
  comision_api as (
    select coalesce(sum(comision), 0) as comision
      from zud_reconciliere_linii_plata(p_de_la, p_pana_la)),
  plati as (
    select coalesce(sum(platit), 0) as platit, coalesce(sum(deduceri), 0) as deduceri
      from zud_reconciliere_plati(p_de_la, p_pana_la)),
  rest as (
    select coalesce(sum(r.rest_mon_com), 0) as rest
      from zud_reconciliere_comenzi(p_de_la, p_pana_la) c
      join doc f on f.data_doc_baza = c.data_cmd and f.tip_doc_baza = 'Cmd_C'
                and f.nr_doc_baza = c.order_number and f.tip_doc in ('FactCI', 'FactCE')
      join view_doc_com_rest_curent r on r.data_doc = f.data_doc and r.tip_doc = f.tip_doc
                                     and r.nr_doc = f.nr_doc),
  are_plati as (select exists (select from trendyol_plati) as da)
  select v.nr, v.suma, v.incasari, r.rest, a.comision + c.comision, a.deduceri + p.deduceri,
         case when d.da then p.platit end,
         case when not d.da then
           'Nu exista date de plata pentru firma: ordinele de plata si deducerile vin numai '
           'prin preluarea din Trendyol (fisierul Excel nu le are), iar nicio preluare nu le-a '
           'adus (serviciul lor poate lipsi pentru magazinul firmei)' end
    from vanzari v, alte a, comision_api c, plati p, rest r, are_plati d
$$;
