-- The reconciliation of a period: the settlement lines of the period (by their payment date,
-- or their transaction date when they have none), checked against the ERP's orders,
-- invoices, receipts and allocations, and the marketplace's payment orders dated in the
-- period against the lines they paid. Each check is a function returning rows of one shape
-- (zud_reconciliere_rand), one row per exception or piece of information; zud_reconciliere
-- gathers them in the checks' order, zud_reconciliere_ordine_plata gives each payment order
-- of the period, and zud_reconciliere_lanturi the figures of the report's two chains, per
-- currency. A check added later is one more function of that shape and one more line in
-- zud_reconciliere. Every statement is set-based: a month of 100,000 lines is read a few
-- times whole, never a line at a time. The check functions are single queries the planner
-- inlines into the statement that calls them, so they are planned for the period given.
-- Applied again by `wvarnolet-db upgrade` whenever this text changes, after the settlement
-- log's and the marketplace's functions it calls; the indexes it reads by are a step of
-- schema/steps.
--
-- Amounts of a line are credit - debit, as the generated receipt's value; the log keeps four
-- decimals and the documents two, so differences up to zud_reconciliere_toleranta() are
-- not differences. An order's day in the ERP is the one zud_zi_comanda finds (the same day,
-- else a day before or after), wherever a line is compared with an order's documents.

create type zud_reconciliere_rand as (
  cod              text,      -- the check: COMANDA, FACTURA, CHITANTA, REST, ALTE, ...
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

-- What the seller takes off an order's price (its discounts, coupons and manual refunds, and
-- their cancels): the customer's invoice is at the price paid, so these lines go with the
-- order's sales and returns wherever they are compared with its invoices.
create function zud_reconciliere_reducere(p_transaction_type text)
returns boolean language sql immutable parallel safe as $$
  select coalesce(p_transaction_type in ('Discount', 'DiscountCancel', 'Coupon', 'CouponCancel',
                                         'ManualRefund', 'ManualRefundCancel'), false)
$$;

-- A line's day in the reports: its payment day, else (a line the marketplace gave no payment
-- date) its transaction day, so that every line belongs to a period.
create function zud_reconciliere_zi(p_payment_date timestamp, p_transaction_date timestamp)
returns date language sql immutable parallel safe as $$
  select coalesce(p_payment_date, p_transaction_date)::date
$$;

create function zud_reconciliere_linii(p_de_la date, p_pana_la date)
returns setof log_incasari_trendyol language sql stable as $$
  select * from log_incasari_trendyol
   where payment_date >= p_de_la and payment_date < p_pana_la + 1
  union all
  select * from log_incasari_trendyol
   where payment_date is null
     and transaction_date >= p_de_la and transaction_date < p_pana_la + 1
$$;

-- The period's sales and returns, with the ERP's day of their order, the type and number their
-- receipt has, and their amount.
create function zud_reconciliere_vanzari(p_de_la date, p_pana_la date)
returns table (transaction_date timestamp, transaction_no text, transaction_type text,
               payment_date timestamp, data_cmd date, order_number text, tip_ch text,
               nr_ch text, suma numeric, moneda text)
language sql stable as $$
  -- zud_zi_comanda's rule, as joins the planner can hash: called once a line, the function
  -- took seconds over a month of 100,000 lines, and every check reads these lines.
  select l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date,
         coalesce(c0.data_doc, c1.data_doc, c2.data_doc, l.order_date::date), l.order_number,
         zud_reconciliere_tip_incasare(l.transaction_type), right(l.transaction_no, 15),
         zud_reconciliere_suma(l.credit, l.debit), coalesce(l.currency, '')
    from zud_reconciliere_linii(p_de_la, p_pana_la) l
    left join doc c0 on c0.data_doc = l.order_date::date and c0.tip_doc = 'Cmd_C'
                    and c0.nr_doc = l.order_number
    left join doc c1 on c1.data_doc = l.order_date::date - 1 and c1.tip_doc = 'Cmd_C'
                    and c1.nr_doc = l.order_number
    left join doc c2 on c2.data_doc = l.order_date::date + 1 and c2.tip_doc = 'Cmd_C'
                    and c2.nr_doc = l.order_number
   where l.transaction_type in ('Sale', 'Return')
$$;

-- Whether a log line is a line of an order found by zud_reconciliere_comenzi: its number, and
-- an order day at most a day from the order's day in the ERP (the lines of an order share its
-- order date, so they all have the day zud_zi_comanda gives the first). A range the log's
-- order number index reads.
create function zud_reconciliere_a_comenzii(p_order_number text, p_order_date timestamp,
                                            p_nr text, p_data_cmd date)
returns boolean language sql immutable parallel safe as $$
  select p_order_number = p_nr and p_order_date >= p_data_cmd - 1 and p_order_date < p_data_cmd + 2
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
               transaction_no text, transaction_type text, payment_date timestamp, moneda text)
language sql stable as $$
  select distinct on (v.data_cmd, v.order_number)
         v.data_cmd, v.order_number, v.transaction_date, v.transaction_no, v.transaction_type,
         v.payment_date, v.moneda
    from zud_reconciliere_vanzari(p_de_la, p_pana_la) v
   where not zud_text_gol(v.order_number) and v.data_cmd is not null
   order by v.data_cmd, v.order_number, v.transaction_date, v.transaction_no
$$;

-- What the seller took off the price of each of the period's orders (zud_reconciliere_reducere),
-- in the lines of any day up to the period's end, with those lines named. Read from those
-- lines, which are few, rather than from the period's orders, which every check reads again.
create function zud_reconciliere_reduceri(p_de_la date, p_pana_la date)
returns table (data_cmd date, order_number text, nr bigint, suma numeric, linii text)
language sql stable as $$
  select zud_zi_comanda(r.order_number, r.order_date), r.order_number, count(*),
         sum(zud_reconciliere_suma(r.credit, r.debit)),
         string_agg(r.transaction_type || ' ' || r.transaction_no, ', '
                    order by r.transaction_date, r.transaction_no)
    from log_incasari_trendyol r
   where zud_reconciliere_reducere(r.transaction_type)
     and zud_reconciliere_zi(r.payment_date, r.transaction_date) <= p_pana_la
     and exists (select from zud_reconciliere_linii(p_de_la, p_pana_la) v
                  where zud_reconciliere_a_comenzii(v.order_number, v.order_date,
                                                    r.order_number, r.order_date::date)
                    and v.transaction_type in ('Sale', 'Return'))
   group by 1, 2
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
-- returns negative) do not add up to its lines: its sales and returns, less what the seller
-- took off its price. The lines and invoices of any day up to the period's end count: the
-- log statement shows only the latest invoice and the generation allocates each line to it,
-- so an order invoiced in parts is seen only here, and a return arriving after the period
-- (with its storno) leaves the period's report as it was.
create function zud_reconciliere_factura(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with comenzi as materialized (select * from zud_reconciliere_comenzi(p_de_la, p_pana_la)),
  vanzari as (
    select c.data_cmd, c.order_number, count(*) as nr,
           sum(zud_reconciliere_suma(l.credit, l.debit)) as suma
      from comenzi c
      join log_incasari_trendyol l
        on zud_reconciliere_a_comenzii(l.order_number, l.order_date, c.order_number, c.data_cmd)
     where l.transaction_type in ('Sale', 'Return')
       and zud_reconciliere_zi(l.payment_date, l.transaction_date) <= p_pana_la
     group by c.data_cmd, c.order_number),
  linii as (
    select v.data_cmd, v.order_number, v.nr + coalesce(r.nr, 0) as nr,
           v.suma + coalesce(r.suma, 0) as suma
      from vanzari v
      left join zud_reconciliere_reduceri(p_de_la, p_pana_la) r
        on r.data_cmd = v.data_cmd and r.order_number = v.order_number),
  facturi as (
    select f.data_doc_baza, f.nr_doc_baza, count(*) as nr, sum(f.val_mon) as suma,
           string_agg(zud_reconciliere_document(f.data_doc, f.tip_doc, f.nr_doc), ', '
                      order by f.data_doc, f.tip_doc, f.nr_doc) as documente
      from doc f
     where f.tip_doc in ('FactCI', 'FactCE') and f.tip_doc_baza = 'Cmd_C'
       and f.data_doc <= p_pana_la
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
-- another day (in another month: dated on the estimated payment date the marketplace
-- corrected since) or there more than once, whose receipt's amount is not the line's, or whose
-- receipt is not allocated for its whole amount; and an order whose receipts, made for its
-- sales and returns, collect more than its invoice because the seller took something off its
-- price (the lines that did are named).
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
           sum(val_mon) as suma, min(data_doc) as prima_zi,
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
  reduceri as (
    select distinct on (l.data_cmd, l.order_number) l.*, r.nr, r.suma as reducere, r.linii
      from linii l
      join zud_reconciliere_reduceri(p_de_la, p_pana_la) r
        on r.data_cmd = l.data_cmd and r.order_number = l.order_number
      join per_linie p on p.transaction_date = l.transaction_date
                      and p.transaction_no = l.transaction_no
     where abs(r.suma) > zud_reconciliere_toleranta()
     order by l.data_cmd, l.order_number, l.transaction_date, l.transaction_no),
  -- A receipt the generation can make is one it can allocate: the line's order has an invoice.
  fara as (
    select l.*, exists (select 1 from doc f
                         where f.data_doc_baza = l.data_cmd and f.tip_doc_baza = 'Cmd_C'
                           and f.nr_doc_baza = l.order_number
                           and f.tip_doc in ('FactCI', 'FactCE')) as cu_factura
      from linii l
     where not exists (select 1 from per_linie p
                        where p.transaction_date = l.transaction_date
                          and p.transaction_no = l.transaction_no)),
  randuri as (
    select l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date, l.data_cmd,
           l.order_number, l.tip_ch, l.nr_ch, l.suma, l.moneda, 1 as ordine,
           case when l.cu_factura then 'Incasarea lipseste'
                else 'Incasarea lipseste, iar comanda nu are factura pe care sa fie repartizata: '
                     'nu se genereaza' end as motiv,
           null::text as documente, 1::bigint as nr, l.suma as suma_linii,
           null::numeric as suma_zud, l.suma as diferenta, l.cu_factura as lipsa
      from fara l
    union all
    select l.*, 2,
           case when p.in_ziua then 'Incasarea exista de ' || p.nr || ' ori'
                when date_trunc('month', p.prima_zi) <> date_trunc('month', l.payment_date)
                  then 'Incasarea nu este in ziua platii ' || to_char(l.payment_date, 'YYYY-MM-DD') ||
                       ', ci in alta luna (datata pe plata estimata, schimbata de Trendyol?)'
                else 'Incasarea nu este in ziua platii ' || to_char(l.payment_date, 'YYYY-MM-DD') end,
           p.documente, 1, l.suma, p.suma, l.suma - p.suma, false
      from linii l
      join per_linie p on p.transaction_date = l.transaction_date
                      and p.transaction_no = l.transaction_no
     where not p.in_ziua or p.nr > 1
    union all
    select l.*, 3, 'Suma incasarii difera de linie', z.documente, 1, l.suma, z.val_mon,
           l.suma - z.val_mon, false
      from linii l
      join in_ziua z on z.transaction_date = l.transaction_date
                    and z.transaction_no = l.transaction_no
     where abs(l.suma - z.val_mon) > zud_reconciliere_toleranta()
    union all
    select l.*, 4,
           case when z.repartizat = 0 then 'Incasarea nu este repartizata pe nicio factura'
                else 'Incasarea este repartizata cu alta suma decat valoarea ei' end,
           z.documente, 1, l.suma, z.repartizat, z.val_mon - z.repartizat, false
      from linii l
      join in_ziua z on z.transaction_date = l.transaction_date
                    and z.transaction_no = l.transaction_no
     where abs(z.val_mon - z.repartizat) > zud_reconciliere_toleranta()
    union all
    select r.transaction_date, r.transaction_no, r.transaction_type, r.payment_date, r.data_cmd,
           r.order_number, r.tip_ch, r.nr_ch, r.suma, r.moneda, 5,
           'Incasarile comenzii depasesc factura cu ce s-a scazut din pret: ' || r.linii,
           null, r.nr, r.reducere, null, -r.reducere, false
      from reduceri r)
  select 'CHITANTA'::text, r.motiv, r.transaction_date, r.transaction_no, r.transaction_type,
         r.payment_date, r.data_cmd, r.order_number, r.documente, r.nr::integer, r.suma_linii,
         r.suma_zud, r.diferenta, r.lipsa
    from randuri r
   order by r.transaction_date, r.transaction_no, r.ordine
$$;

-- REST: an invoice of the period's orders that is left open (or collected beyond its
-- value) although every line it invoices (the order's sales for an invoice, its returns for
-- a negative one) has its receipt: the open amount is not explained by a missing receipt. The
-- order's latest invoice, which the generation allocates the receipts to, is expected collected
-- beyond its value by what the seller took off the order's price (CHITANTA says so).
create function zud_reconciliere_rest(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with deschise as materialized (
    select c.*, f.data_doc, f.tip_doc, f.nr_doc, f.val_mon, r.rest_mon_com,
           case when f.val_mon >= 0 and (f.data_doc, f.tip_doc, f.nr_doc) = (
                       select g.data_doc, g.tip_doc, g.nr_doc from doc g
                        where g.data_doc_baza = c.data_cmd and g.tip_doc_baza = 'Cmd_C'
                          and g.nr_doc_baza = c.order_number and g.tip_doc in ('FactCI', 'FactCE')
                          and g.val_mon >= 0
                        order by g.data_doc desc, g.tip_doc desc, g.nr_doc desc limit 1)
                then coalesce(d.suma, 0) else 0 end as asteptat
      from zud_reconciliere_comenzi(p_de_la, p_pana_la) c
      join doc f on f.data_doc_baza = c.data_cmd and f.tip_doc_baza = 'Cmd_C'
                and f.nr_doc_baza = c.order_number and f.tip_doc in ('FactCI', 'FactCE')
      join view_doc_com_rest_curent r on r.data_doc = f.data_doc and r.tip_doc = f.tip_doc
                                     and r.nr_doc = f.nr_doc
      left join zud_reconciliere_reduceri(p_de_la, p_pana_la) d
        on d.data_cmd = c.data_cmd and d.order_number = c.order_number
     where abs(r.rest_mon_com) > zud_reconciliere_toleranta()),
  linii as (
    select d.data_doc, d.tip_doc, d.nr_doc, count(*) as nr, count(ch.nr_doc) as cu_incasare,
           sum(zud_reconciliere_suma(l.credit, l.debit)) as suma
      from deschise d
      join log_incasari_trendyol l
        on zud_reconciliere_a_comenzii(l.order_number, l.order_date, d.order_number, d.data_cmd)
       and l.transaction_type = case when d.val_mon >= 0 then 'Sale' else 'Return' end
      left join doc ch on ch.data_doc = l.payment_date::date
                      and ch.tip_doc = zud_reconciliere_tip_incasare(l.transaction_type)
                      and ch.nr_doc = right(l.transaction_no, 15)
     group by d.data_doc, d.tip_doc, d.nr_doc)
  select 'REST'::text,
         case when sign(d.rest_mon_com - d.asteptat) = sign(d.val_mon)
                then 'Factura ramane deschisa, desi toate liniile ei au incasari'
              else 'Factura este incasata peste valoarea ei' end,
         d.transaction_date, d.transaction_no, d.transaction_type, d.payment_date, d.data_cmd,
         d.order_number, zud_reconciliere_document(d.data_doc, d.tip_doc, d.nr_doc),
         l.nr::integer, l.suma, d.val_mon, d.rest_mon_com - d.asteptat, false
    from deschise d
    join linii l on l.data_doc = d.data_doc and l.tip_doc = d.tip_doc and l.nr_doc = d.nr_doc
   where l.nr = l.cu_incasare and abs(d.rest_mon_com - d.asteptat) > zud_reconciliere_toleranta()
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

-- ULTERIOARE: the lines of the period's orders (sales, returns and what the seller took off
-- their price) of a day after the period, one row an order: not the period's, shown so that a
-- return arriving later is seen, while the period's report stays as it was.
create function zud_reconciliere_ulterioare(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with comenzi as materialized (select * from zud_reconciliere_comenzi(p_de_la, p_pana_la)),
  ulterioare as (
    select c.data_cmd, c.order_number, count(*) as nr,
           sum(zud_reconciliere_suma(l.credit, l.debit)) as suma,
           string_agg(l.transaction_type || ' ' || l.transaction_no || ' din ' ||
                        to_char(zud_reconciliere_zi(l.payment_date, l.transaction_date),
                                'YYYY-MM-DD'), ', '
                      order by l.transaction_date, l.transaction_no) as linii
      from comenzi c
      join log_incasari_trendyol l
        on zud_reconciliere_a_comenzii(l.order_number, l.order_date, c.order_number, c.data_cmd)
     where (l.transaction_type in ('Sale', 'Return') or zud_reconciliere_reducere(l.transaction_type))
       and zud_reconciliere_zi(l.payment_date, l.transaction_date) > p_pana_la
     group by c.data_cmd, c.order_number)
  select 'ULTERIOARE'::text, 'Linii ale comenzii de dupa perioada: ' || u.linii,
         c.transaction_date, c.transaction_no, c.transaction_type, c.payment_date, c.data_cmd,
         c.order_number, null::text, u.nr::integer, u.suma, null::numeric, null::numeric, false
    from ulterioare u
    join comenzi c on c.data_cmd = u.data_cmd and c.order_number = u.order_number
   order by c.transaction_date, c.transaction_no
$$;

-- A payout member of a line (its seller revenue, its commission) signed as the line's amount:
-- the service gives them unsigned, and a return takes them back.
create function zud_reconciliere_cu_semn(p_credit numeric, p_debit numeric, p_valoare numeric)
returns numeric language sql immutable parallel safe as $$
  select sign(zud_reconciliere_suma(p_credit, p_debit)) * abs(p_valoare)
$$;

-- What a line fetched from the marketplace brings the seller: its seller revenue, signed as
-- its amount; its amount where the marketplace gave no revenue (a line without commission).
create function zud_reconciliere_net(p_credit numeric, p_debit numeric, p_venit numeric)
returns numeric language sql immutable parallel safe as $$
  select coalesce(zud_reconciliere_cu_semn(p_credit, p_debit, p_venit),
                  zud_reconciliere_suma(p_credit, p_debit))
$$;

-- The payment orders the marketplace made: each one's date (the day the money moved) and
-- what it paid (debit - credit: a payout is a debit of the seller's account). A payment order
-- belongs to the period of its date, and to no other.
create function zud_reconciliere_ordine()
returns table (payment_order_id text, data_plata timestamp, platit numeric)
language sql stable as $$
  select payment_order_id, min(transaction_date), sum(zud_reconciliere_suma(debit, credit))
    from trendyol_plati
   where transaction_type = 'PaymentOrder' and payment_order_id is not null
   group by payment_order_id
$$;

-- Each payment order dated in the period: what it paid, the lines it paid (of every type and
-- day) with what they bring the seller, and every other record it nets (deduction and
-- commission-agreement invoices, cash advances, the marketplace's corrections: a credit of
-- the seller's account counts against them), and what does not match.
create function zud_reconciliere_ordine_plata(p_de_la date, p_pana_la date)
returns table (payment_order_id text, data_plata timestamp, platit numeric, nr_linii bigint,
               venit numeric, deduceri numeric, diferenta numeric, moneda text)
language sql stable as $$
  with ordine as materialized (
    select * from zud_reconciliere_ordine()
     where data_plata >= p_de_la and data_plata < p_pana_la + 1),
  linii as (
    select p.payment_order_id, count(*) as nr,
           sum(zud_reconciliere_net(l.credit, l.debit, p.seller_revenue)) as venit,
           min(coalesce(l.currency, '')) as moneda
      from log_incasari_trendyol_plata p
      join log_incasari_trendyol l on l.transaction_date = p.transaction_date
                                  and l.transaction_no = p.transaction_no
     where p.payment_order_id in (select payment_order_id from ordine)
     group by p.payment_order_id),
  alte as (
    select payment_order_id, sum(zud_reconciliere_suma(debit, credit)) as deduceri
      from trendyol_plati
     where transaction_type <> 'PaymentOrder'
       and payment_order_id in (select payment_order_id from ordine)
     group by payment_order_id)
  select o.payment_order_id, o.data_plata, o.platit, coalesce(l.nr, 0), coalesce(l.venit, 0),
         coalesce(a.deduceri, 0),
         coalesce(l.venit, 0) - coalesce(a.deduceri, 0) - o.platit, l.moneda
    from ordine o
    left join linii l on l.payment_order_id = o.payment_order_id
    left join alte a on a.payment_order_id = o.payment_order_id
   order by o.data_plata, o.payment_order_id
$$;

-- The lines fetched from the marketplace (those with payout data) that were not yet paid when
-- the day `p_zi` began: without a payment order, or paid by one dated that day or later, or
-- by one never fetched. Money in transit, counted from the lines' days before `p_zi`.
create function zud_reconciliere_tranzit(p_zi date)
returns table (transaction_date timestamp, transaction_no text, transaction_type text,
               payment_date timestamp, order_date timestamp, order_number text,
               net numeric, moneda text)
language sql stable as $$
  select l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date,
         l.order_date, l.order_number, zud_reconciliere_net(l.credit, l.debit, p.seller_revenue),
         coalesce(l.currency, '')
    from log_incasari_trendyol_plata p
    join log_incasari_trendyol l on l.transaction_date = p.transaction_date
                                and l.transaction_no = p.transaction_no
   where zud_reconciliere_zi(l.payment_date, l.transaction_date) < p_zi
     and (p.payment_order_id is null
          or p.payment_order_id not in (select payment_order_id from zud_reconciliere_ordine()
                                         where data_plata < p_zi))
$$;

-- The days of the period, up to today, whose payment orders no fetch asked for (or whose
-- storefront refused them): the payout check does not cover them. Runs of days, one a row.
create function zud_reconciliere_zile_fara_plati(p_de_la date, p_pana_la date)
returns table (de_la date, pana_la date, zile integer)
language sql stable as $$
  with zile as (
    select z::date as zi
      from generate_series(p_de_la, least(p_pana_la, current_date), interval '1 day') z
     where not exists (select from trendyol_preluari p
                        where p.tip = 'PaymentOrder' and p.rezultat <> 'neservit'
                          and p.de_la <= z::date and p.pana_la >= z::date)),
  siruri as (select zi, zi - (row_number() over (order by zi))::integer as sir from zile)
  select min(zi), max(zi), count(*)::integer from siruri group by sir order by 1
$$;

-- PLATA: a payment order of the period whose lines' revenue, less what it netted, is not what
-- it paid, or that has no lines fetched; a payment order the period's lines name that no
-- fetch brought; and the days of the period whose payouts were never fetched (a company
-- that imports workbooks only, or a fetch that missed them), which the check cannot cover.
create function zud_reconciliere_plata(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with ordine as materialized (select * from zud_reconciliere_ordine_plata(p_de_la, p_pana_la)),
  linii as (
    select distinct on (p.payment_order_id) p.payment_order_id, l.transaction_date,
           l.transaction_no, l.transaction_type, l.payment_date, l.order_date, l.order_number
      from log_incasari_trendyol_plata p
      join log_incasari_trendyol l on l.transaction_date = p.transaction_date
                                  and l.transaction_no = p.transaction_no
     where p.payment_order_id in (select payment_order_id from ordine)
     order by p.payment_order_id, l.transaction_date, l.transaction_no),
  nepreluate as (
    select p.payment_order_id, count(*) as nr,
           sum(zud_reconciliere_net(l.credit, l.debit, p.seller_revenue)) as venit,
           min(l.transaction_date) as prima
      from zud_reconciliere_linii(p_de_la, p_pana_la) l
      join log_incasari_trendyol_plata p on p.transaction_date = l.transaction_date
                                        and p.transaction_no = l.transaction_no
     where p.payment_order_id is not null
       and p.payment_order_id not in (select payment_order_id from zud_reconciliere_ordine())
     group by p.payment_order_id),
  randuri as (
    select 1 as ordine, o.data_plata as cand, o.payment_order_id,
           case when o.nr_linii = 0 then 'Ordinul de plata nu are linii preluate din Trendyol'
                else 'Venitul liniilor, minus ce retine ordinul, difera de suma platita' end
             as motiv,
           f.transaction_date, f.transaction_no, f.transaction_type, f.payment_date,
           f.order_date::date as order_date, f.order_number,
           'Ordin de plata ' || o.payment_order_id || ' din ' ||
             to_char(o.data_plata, 'YYYY-MM-DD') || ': platit ' ||
             replace(trim_scale(o.platit)::text, '.', ',') || ', retinut ' ||
             replace(trim_scale(o.deduceri)::text, '.', ',') as documente,
           o.nr_linii as nr, o.venit, o.platit + o.deduceri as suma_zud, o.diferenta
      from ordine o
      left join linii f on f.payment_order_id = o.payment_order_id
     where o.nr_linii = 0 or abs(o.diferenta) > zud_reconciliere_toleranta()
    union all
    select 2, n.prima, n.payment_order_id, 'Ordinul de plata nu a fost preluat din Trendyol',
           l.transaction_date, l.transaction_no, l.transaction_type, l.payment_date,
           l.order_date::date, l.order_number, 'Ordin de plata ' || n.payment_order_id, n.nr,
           n.venit, null, n.venit
      from nepreluate n
      join log_incasari_trendyol l on l.transaction_date = n.prima
      join log_incasari_trendyol_plata p on p.transaction_date = l.transaction_date
                                        and p.transaction_no = l.transaction_no
                                        and p.payment_order_id = n.payment_order_id
    union all
    select 3, z.de_la, null,
           'Plata nu este verificata pentru aceste zile: platile nu au fost preluate din Trendyol',
           null, null, null, null, null, null,
           case when z.de_la = z.pana_la then to_char(z.de_la, 'YYYY-MM-DD')
                else to_char(z.de_la, 'YYYY-MM-DD') || ' - ' || to_char(z.pana_la, 'YYYY-MM-DD')
           end,
           z.zile, null, null, null
      from zud_reconciliere_zile_fara_plati(p_de_la, p_pana_la) z)
  select 'PLATA'::text, r.motiv, r.transaction_date, r.transaction_no, r.transaction_type,
         r.payment_date, r.order_date, r.order_number, r.documente, r.nr::integer, r.venit,
         r.suma_zud, r.diferenta, false
    from randuri r
   order by r.ordine, r.cand, r.payment_order_id
$$;

-- TRANZIT: the period's lines fetched from the marketplace that no payment order dated in the
-- period or before it had paid by its end: money in transit, shown as information, one row a
-- currency.
create function zud_reconciliere_in_tranzit(p_de_la date, p_pana_la date)
returns setof zud_reconciliere_rand language sql stable as $$
  with tranzit as materialized (
    select * from zud_reconciliere_tranzit(p_pana_la + 1)
     where zud_reconciliere_zi(payment_date, transaction_date) >= p_de_la),
  prima as (
    select distinct on (moneda) * from tranzit order by moneda, transaction_date, transaction_no),
  total as (select moneda, count(*) as nr, sum(net) as net from tranzit group by moneda)
  select 'TRANZIT'::text,
         'Linii ale perioadei inca neplatite de Trendyol la sfarsitul ei (bani in tranzit' ||
           coalesce(', ' || nullif(p.moneda, ''), '') || ')',
         p.transaction_date, p.transaction_no, p.transaction_type, p.payment_date,
         p.order_date::date, p.order_number, null::text, t.nr::integer, t.net, null::numeric,
         null::numeric, false
    from prima p join total t on t.moneda = p.moneda
   order by p.moneda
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
  return query select * from zud_reconciliere_ulterioare(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_plata(p_de_la, p_pana_la);
  return query select * from zud_reconciliere_in_tranzit(p_de_la, p_pana_la);
end $$;

-- The figures of the report's two chains, per currency (amounts of different currencies are
-- never added up), each figure computed on its own so that the chain's difference shows what
-- none of them explains:
--   INCASARI: the period's sales and returns, with what the seller took off their orders'
--   prices; the receipts found for them (on the payment day); what is left to collect on the
--   invoices of their orders.
--   PLATI: money in transit when the period began; what the period's lines fetched from the
--   marketplace bring the seller (their revenue, net of commission); what the period's payment
--   orders netted; what they paid; money in transit when it ended. The lines are counted on
--   their days, the payment orders on theirs; the figures of a quarter are the sums of its
--   months'. Without any payment order stored (a company that imports workbooks only, or
--   whose storefront does not give them) the chain cannot be made, and plati_motiv says why.
create function zud_reconciliere_lanturi(p_de_la date, p_pana_la date)
returns table (moneda text, nr_linii bigint, suma_linii numeric, suma_incasari numeric,
               rest_facturi numeric, tranzit_inceput numeric, venit_linii numeric,
               retineri numeric, plati numeric, tranzit_sfarsit numeric, plati_motiv text)
language sql stable as $$
  with vanzari as (
    select v.moneda, count(*) as nr, coalesce(sum(v.suma), 0) as suma,
           coalesce(sum(ch.val_mon), 0) as incasari
      from zud_reconciliere_vanzari(p_de_la, p_pana_la) v
      left join doc ch on ch.data_doc = v.payment_date::date and ch.tip_doc = v.tip_ch
                      and ch.nr_doc = v.nr_ch
     group by v.moneda),
  reduceri as (
    select coalesce(l.currency, '') as moneda, sum(r.suma) as suma
      from zud_reconciliere_reduceri(p_de_la, p_pana_la) r
      join lateral (select currency from log_incasari_trendyol x
                     where x.order_number = r.order_number and x.transaction_type = 'Sale'
                     limit 1) l on true
     group by 1),
  rest as (
    select c.moneda, coalesce(sum(r.rest_mon_com), 0) as rest
      from zud_reconciliere_comenzi(p_de_la, p_pana_la) c
      join doc f on f.data_doc_baza = c.data_cmd and f.tip_doc_baza = 'Cmd_C'
                and f.nr_doc_baza = c.order_number and f.tip_doc in ('FactCI', 'FactCE')
      join view_doc_com_rest_curent r on r.data_doc = f.data_doc and r.tip_doc = f.tip_doc
                                     and r.nr_doc = f.nr_doc
     group by c.moneda),
  inceput as (select moneda, sum(net) as suma from zud_reconciliere_tranzit(p_de_la) group by 1),
  sfarsit as (
    select moneda, sum(net) as suma from zud_reconciliere_tranzit(p_pana_la + 1) group by 1),
  venit as (
    select coalesce(l.currency, '') as moneda,
           sum(zud_reconciliere_net(l.credit, l.debit, p.seller_revenue)) as suma
      from zud_reconciliere_linii(p_de_la, p_pana_la) l
      join log_incasari_trendyol_plata p on p.transaction_date = l.transaction_date
                                        and p.transaction_no = l.transaction_no
     group by 1),
  ordine as (
    select coalesce(moneda, '') as moneda, sum(platit) as platit, sum(deduceri) as deduceri
      from zud_reconciliere_ordine_plata(p_de_la, p_pana_la) group by 1),
  -- What the marketplace netted without a payment order: counted on its own day. Its record
  -- carries no currency and no line names it, so it goes to the first currency's chain (a
  -- storefront's payouts are in one currency).
  fara_ordin as (
    select sum(zud_reconciliere_suma(debit, credit)) as suma
      from trendyol_plati
     where transaction_type <> 'PaymentOrder'
       and (payment_order_id is null
            or payment_order_id not in (select payment_order_id from zud_reconciliere_ordine()))
       and transaction_date >= p_de_la and transaction_date < p_pana_la + 1),
  gasite as (
    select moneda from vanzari union select moneda from reduceri union select moneda from rest
    union select moneda from inceput union select moneda from sfarsit union select moneda from venit
    union select moneda from ordine),
  -- An empty period still has its chains, at zero.
  monede as (select moneda from gasite
             union all select '' where not exists (select from gasite)),
  are_plati as (select exists (select from trendyol_plati where transaction_type = 'PaymentOrder') as da)
  select m.moneda, coalesce(v.nr, 0), coalesce(v.suma, 0) + coalesce(rd.suma, 0),
         coalesce(v.incasari, 0), coalesce(r.rest, 0),
         case when d.da then coalesce(i.suma, 0) end,
         case when d.da then coalesce(vn.suma, 0) end,
         case when d.da then coalesce(o.deduceri, 0) +
                             case when m.moneda = (select min(moneda) from monede)
                                  then coalesce((select suma from fara_ordin), 0) else 0 end end,
         case when d.da then coalesce(o.platit, 0) end,
         case when d.da then coalesce(s.suma, 0) end,
         case when not d.da then
           'Nu exista ordine de plata pentru firma: ele vin numai prin preluarea din Trendyol '
           '(fisierul Excel nu le are), iar nicio preluare nu le-a adus (serviciul lor poate '
           'lipsi pentru magazinul firmei)' end
    from monede m
    cross join are_plati d
    left join vanzari v on v.moneda = m.moneda
    left join reduceri rd on rd.moneda = m.moneda
    left join rest r on r.moneda = m.moneda
    left join inceput i on i.moneda = m.moneda
    left join sfarsit s on s.moneda = m.moneda
    left join venit vn on vn.moneda = m.moneda
    left join ordine o on o.moneda = m.moneda
   order by m.moneda
$$;
