-- The settlement log's server functions: the readings of a line's texts and the log function
-- that stores a settlement document. Applied again by `wvarnolet-db upgrade` whenever this
-- text changes; the log's table itself changes only through schema/steps.

-- A date and time as the workbook's cells write it under the regional settings the import
-- accepts (day before month, or year first): d.m.yyyy or d/m/yyyy, or yyyy-m-d, each with an
-- optional h:mi[:ss[.fff]]. zud_data_parti checks the shape and splits the text into its
-- numbers (day or year first, month, year or day, hour, minute, second, fraction);
-- zud_data_din_parti gives the timestamp they make, or null when they make none (empty text,
-- another shape, a day the calendar does not have). Both are single expressions the planner
-- inlines: a whole document costs one automaton match and one split per date, and neither
-- a function call nor a caught exception.
create function zud_data_parti(p_text text)
returns text[] language sql immutable parallel safe as $$
  select case when btrim(p_text) ~
    '^(\d{1,2}[./]\d{1,2}[./]\d{4}|\d{4}-\d{1,2}-\d{1,2})([ T]\d{1,2}:\d{2}(:\d{2}([.,]\d{1,6})?)?)?$'
  then string_to_array(translate(btrim(p_text), '/T :-,', '......'), '.') end
$$;

create function zud_data_din_parti(p text[])
returns timestamp language sql immutable parallel safe as $$
  select case
    when (case when length(p[1]) = 4 then p[1] else p[3] end)::int >= 1
     and p[2]::int between 1 and 12
     and (case when length(p[1]) = 4 then p[3] else p[1] end)::int between 1 and
         case when p[2]::int = 2 then
                case when (case when length(p[1]) = 4 then p[1] else p[3] end)::int % 4 = 0
                      and ((case when length(p[1]) = 4 then p[1] else p[3] end)::int % 100 <> 0
                           or (case when length(p[1]) = 4 then p[1] else p[3] end)::int % 400 = 0)
                then 29 else 28 end
              when p[2]::int in (4, 6, 9, 11) then 30
              else 31 end
     and coalesce(p[4]::int, 0) < 24
     and coalesce(p[5]::int, 0) < 60
     and coalesce(p[6]::int, 0) < 60
    then make_timestamp((case when length(p[1]) = 4 then p[1] else p[3] end)::int, p[2]::int,
                        (case when length(p[1]) = 4 then p[3] else p[1] end)::int,
                        coalesce(p[4]::int, 0), coalesce(p[5]::int, 0),
                        coalesce((p[6] || '.' || coalesce(p[7], '0'))::double precision, 0))
  end
$$;

-- An amount as the workbook's cells write it: decimal comma or point, no grouping, an
-- optional exponent; null for empty text and for anything else. Inlined like the dates.
create function zud_numar_din_text(p_text text)
returns numeric language sql immutable parallel safe as $$
  select case when btrim(p_text) ~* '^[-+]?\d+(?:[.,]\d+)?(?:e[-+]?\d+)?$'
              then replace(btrim(p_text), ',', '.')::numeric end
$$;

create function zud_text_gol(p_text text)
returns boolean language sql immutable parallel safe as $$
  select coalesce(btrim(p_text), '') = ''
$$;

-- The same readings for one member of one line, failing naming the sheet row and the member
-- when the text is neither empty nor a date (a number).
create function zud_text_ca_data(p_text text, p_camp text, p_rand bigint)
returns timestamp language plpgsql immutable as $$
declare
  v timestamp := zud_data_din_parti(zud_data_parti(p_text));
begin
  if v is null and not zud_text_gol(p_text) then
    raise exception 'Randul %, campul %: "%" nu este o data', p_rand, p_camp, p_text;
  end if;
  return v;
end $$;

create function zud_text_ca_numar(p_text text, p_camp text, p_rand bigint)
returns numeric language plpgsql immutable as $$
declare
  v numeric := zud_numar_din_text(p_text);
begin
  if v is null and not zud_text_gol(p_text) then
    raise exception 'Randul %, campul %: "%" nu este un numar', p_rand, p_camp, p_text;
  end if;
  return v;
end $$;

-- The checks of one line, in order, failing with the message of the first that fails
-- (naming the sheet row); true when all pass. zud_linii_bune calls it only for a line
-- whose inlined checks fail, so the lines of a good document cost no function call.
create function zud_verifica_linie(p_rand bigint, p_no text, p_td text, p_pd text, p_od text,
                                   p_er text, p_debit text, p_credit text)
returns boolean language plpgsql immutable as $$
begin
  if zud_text_gol(p_no) then
    raise exception 'Randul %, campul transactionNo: lipseste numarul tranzactiei', p_rand;
  end if;
  if zud_text_ca_data(p_td, 'transactionDate', p_rand) is null then
    raise exception 'Randul %, campul transactionDate: lipseste data tranzactiei', p_rand;
  end if;
  perform zud_text_ca_data(p_pd, 'paymentDate', p_rand);
  perform zud_text_ca_data(p_od, 'orderDate', p_rand);
  perform zud_text_ca_numar(p_er, 'exchangeRate', p_rand);
  perform zud_text_ca_numar(p_debit, 'debit', p_rand);
  perform zud_text_ca_numar(p_credit, 'credit', p_rand);
  return true;
end $$;

-- The lines of a settlement document (a JSON array of objects of texts) as the log stores
-- them, each with its sheet row (the header is row 1, so the document's first line is row
-- 2), read once by json_to_recordset; the first line that fails a check fails the call.
-- A single query the planner inlines into the statement that uses it: the dates are split
-- once per line, behind the "offset 0", and read from the parts.
create function zud_linii_bune(p_doc json)
returns table (
  rand bigint, transaction_no text, transaction_date timestamp, affiliate text,
  storefront text, seller_name text, payment_date timestamp, order_date timestamp,
  order_number text, product_barcode text, transaction_type text,
  product_name_description text, commission_invoice_serial_number text, currency text,
  exchange_rate numeric, debit numeric, credit numeric, nume_fisier text)
language sql stable as $$
  select l.ordinality + 1, p.*
    from (select d.*, zud_data_parti(d."transactionDate") as parti_td,
                 zud_data_parti(d."paymentDate") as parti_pd,
                 zud_data_parti(d."orderDate") as parti_od
            from rows from (json_to_recordset(p_doc) as (
                   "transactionNo" text, "transactionDate" text, "affiliate" text,
                   "storefront" text, "sellerName" text, "paymentDate" text,
                   "orderDate" text, "orderNumber" text, "productBarcode" text,
                   "transactionType" text, "productNameDescription" text,
                   "commissionInvoiceSerialNumber" text, "currency" text,
                   "exchangeRate" text, "debit" text, "credit" text, "numeFisier" text))
                 with ordinality as d
          offset 0) l
    cross join lateral (select
         btrim(l."transactionNo") as transaction_no,
         zud_data_din_parti(l.parti_td) as transaction_date,
         l."affiliate", l."storefront", l."sellerName",
         zud_data_din_parti(l.parti_pd) as payment_date,
         zud_data_din_parti(l.parti_od) as order_date,
         l."orderNumber", l."productBarcode", l."transactionType",
         l."productNameDescription", l."commissionInvoiceSerialNumber", l."currency",
         zud_numar_din_text(l."exchangeRate") as exchange_rate,
         zud_numar_din_text(l."debit") as debit,
         zud_numar_din_text(l."credit") as credit,
         l."numeFisier") p
   where case when not zud_text_gol(l."transactionNo") and p.transaction_date is not null
                   and (p.payment_date is not null or zud_text_gol(l."paymentDate"))
                   and (p.order_date is not null or zud_text_gol(l."orderDate"))
                   and (p.exchange_rate is not null or zud_text_gol(l."exchangeRate"))
                   and (p.debit is not null or zud_text_gol(l."debit"))
                   and (p.credit is not null or zud_text_gol(l."credit"))
              then true
              else zud_verifica_linie(l.ordinality + 1, l."transactionNo",
                                      l."transactionDate", l."paymentDate", l."orderDate",
                                      l."exchangeRate", l."debit", l."credit") end
$$;

-- A member of a stored line next to the same member from a later import: 0 when there is
-- nothing to take (the same value, or none coming), 1 when the stored line has none and the
-- import brings one, 2 when both have values and they differ. Texts count as empty when
-- zud_text_gol says so, other values when null. zud_completat gives what the line keeps.
create function zud_fata_de(p_stocat text, p_nou text)
returns integer language sql immutable parallel safe as $$
  select case when zud_text_gol(p_nou) or p_stocat = p_nou then 0
              when zud_text_gol(p_stocat) then 1 else 2 end
$$;

create function zud_fata_de(p_stocat anyelement, p_nou anyelement)
returns integer language sql immutable parallel safe as $$
  select case when p_nou is null or p_stocat = p_nou then 0
              when p_stocat is null then 1 else 2 end
$$;

create function zud_completat(p_stocat text, p_nou text)
returns text language sql immutable parallel safe as $$
  select case when zud_text_gol(p_stocat) and not zud_text_gol(p_nou) then p_nou else p_stocat end
$$;

create function zud_completat(p_stocat anyelement, p_nou anyelement)
returns anyelement language sql immutable parallel safe as $$
  select coalesce(p_stocat, p_nou)
$$;

-- Stores the lines of a settlement document (a JSON array of objects of texts) that came
-- from `psursa`: 'fisier' (a settlement workbook) or 'api' (the marketplace's API). All
-- lines or none. A line already in the log (same transaction date and number) takes the
-- members it has empty from the document when the document's line is otherwise the same
-- (the API fills some members in days after the line appears, and a workbook exported later
-- has them), and is left as it is when a member differs; so importing overlapping files
-- neither fails nor doubles lines. Within one document a line repeated exactly is stored
-- once, and two different lines with the same key fail the call naming both. A new line
-- with the order number, barcode, type, amount and transaction day of a line stored from
-- the other source under another number fails the call naming both numbers: the two
-- sources number their lines differently, and storing both would give one sale two
-- receipts. Messages name a line by its sheet row. The first bad line fails the call with
-- the message of its first bad member. Returns the number of new lines, of lines already
-- stored, and of those filled in.
--
-- The usual document is new lines from a workbook, in a company that fetches nothing from
-- the API: one plain insert straight from the document, which keeps nothing and checks a
-- line's key only in the log's own index. When a key turns out to be there already (a line
-- of an earlier file, or a repeat within this document), or the document comes from the
-- API, or lines from the API are stored, a second statement does the whole work: it keeps
-- the lines once (in memory up to work_mem, on disk beyond), inserts the new ones, fills in
-- the stored ones, compares the lines of each repeated key and guards against the other
-- source. Both are planned without the document's value (a generic plan): a plan made for
-- the value carries the whole text as a constant, which the planner copies again and again.
create function o_incasari_trendyol_log_ins(pjsonincastrendyol text, psursa text default 'fisier',
                                            out linii_noi integer,
                                            out linii_existente integer,
                                            out linii_completate integer)
language plpgsql
set work_mem = '64MB' set plan_cache_mode = force_generic_plan as $$
declare
  v_rep     text[];
  v_dublura text[];
  v_rand    bigint;
begin
  if psursa is null or psursa not in ('fisier', 'api') then
    raise exception 'Sursa liniilor trebuie sa fie "fisier" sau "api", nu "%"', psursa;
  end if;
  begin
    if pjsonincastrendyol is null then
      raise invalid_parameter_value; -- no document at all: not an array either
    end if;
    if psursa = 'fisier' and not exists (select from log_incasari_trendyol_api) then
      begin
        insert into log_incasari_trendyol (
          transaction_no, transaction_date, affiliate, storefront, seller_name,
          payment_date, order_date, order_number, product_barcode, transaction_type,
          product_name_description, commission_invoice_serial_number, currency,
          exchange_rate, debit, credit, nume_fisier)
        select transaction_no, transaction_date, affiliate, storefront, seller_name,
               payment_date, order_date, order_number, product_barcode, transaction_type,
               product_name_description, commission_invoice_serial_number, currency,
               exchange_rate, debit, credit, nume_fisier
          from zud_linii_bune(pjsonincastrendyol::json);
        get diagnostics linii_noi = row_count;
        linii_existente := 0;
        linii_completate := 0;
        return;
      exception
        when unique_violation then
          null; -- a key already stored or repeated: the statement below
      end;
    end if;
    with linii as materialized (select * from zud_linii_bune(pjsonincastrendyol::json)),
    chei as materialized (
      select transaction_date, transaction_no, count(*) as n from linii group by 1, 2),
    noi as (
      insert into log_incasari_trendyol (
        transaction_no, transaction_date, affiliate, storefront, seller_name,
        payment_date, order_date, order_number, product_barcode, transaction_type,
        product_name_description, commission_invoice_serial_number, currency,
        exchange_rate, debit, credit, nume_fisier)
      select transaction_no, transaction_date, affiliate, storefront, seller_name,
             payment_date, order_date, order_number, product_barcode, transaction_type,
             product_name_description, commission_invoice_serial_number, currency,
             exchange_rate, debit, credit, nume_fisier
        from linii
      on conflict (transaction_date, transaction_no) do nothing
      returning transaction_date, transaction_no, order_number, product_barcode,
                transaction_type, coalesce(credit, 0) - coalesce(debit, 0) as suma),
    din_api as (
      insert into log_incasari_trendyol_api (transaction_date, transaction_no)
      select transaction_date, transaction_no from noi where psursa = 'api'),
    -- The statement sees the log as it was before it: only stored lines are filled in.
    completate as (
      update log_incasari_trendyol s
         set affiliate = zud_completat(s.affiliate, l.affiliate),
             storefront = zud_completat(s.storefront, l.storefront),
             seller_name = zud_completat(s.seller_name, l.seller_name),
             payment_date = zud_completat(s.payment_date, l.payment_date),
             order_date = zud_completat(s.order_date, l.order_date),
             order_number = zud_completat(s.order_number, l.order_number),
             product_barcode = zud_completat(s.product_barcode, l.product_barcode),
             transaction_type = zud_completat(s.transaction_type, l.transaction_type),
             product_name_description =
               zud_completat(s.product_name_description, l.product_name_description),
             commission_invoice_serial_number = zud_completat(
               s.commission_invoice_serial_number, l.commission_invoice_serial_number),
             currency = zud_completat(s.currency, l.currency),
             exchange_rate = zud_completat(s.exchange_rate, l.exchange_rate),
             debit = zud_completat(s.debit, l.debit),
             credit = zud_completat(s.credit, l.credit)
        from linii l
       where s.transaction_date = l.transaction_date and s.transaction_no = l.transaction_no
         -- something to take and nothing that differs
         and greatest(zud_fata_de(s.affiliate, l.affiliate),
                      zud_fata_de(s.storefront, l.storefront),
                      zud_fata_de(s.seller_name, l.seller_name),
                      zud_fata_de(s.payment_date, l.payment_date),
                      zud_fata_de(s.order_date, l.order_date),
                      zud_fata_de(s.order_number, l.order_number),
                      zud_fata_de(s.product_barcode, l.product_barcode),
                      zud_fata_de(s.transaction_type, l.transaction_type),
                      zud_fata_de(s.product_name_description, l.product_name_description),
                      zud_fata_de(s.commission_invoice_serial_number,
                                  l.commission_invoice_serial_number),
                      zud_fata_de(s.currency, l.currency),
                      zud_fata_de(s.exchange_rate, l.exchange_rate),
                      zud_fata_de(s.debit, l.debit),
                      zud_fata_de(s.credit, l.credit)) = 1
      returning 1),
    -- The distinct forms of each key the document repeats, each with its first row.
    variante as (
      select transaction_date, transaction_no, min(rand) as rand
        from linii
       where (transaction_date, transaction_no) in (
               select transaction_date, transaction_no from chei where n > 1)
       group by transaction_date, transaction_no, affiliate, storefront, seller_name,
                payment_date, order_date, order_number, product_barcode, transaction_type,
                product_name_description, commission_invoice_serial_number, currency,
                exchange_rate, debit, credit, nume_fisier)
    select (select array[r.prima, r.a_doua, r.transaction_no] from (
              select transaction_no, min(rand)::text as prima,
                     (array_agg(rand order by rand))[2]::text as a_doua,
                     (array_agg(rand order by rand))[2] as ordine
                from variante group by transaction_date, transaction_no
              having count(*) > 1) r
             order by r.ordine limit 1),
           -- A new line and a line of the other source stored on its days, alike but for
           -- the number.
           (select array[n.transaction_no, s.transaction_no, n.order_number,
                         n.product_barcode, n.transaction_type,
                         replace(trim_scale(n.suma)::text, '.', ','),
                         to_char(n.transaction_date, 'DD.MM.YYYY')]
              from noi n
              join log_incasari_trendyol s
                on s.order_number = n.order_number and s.product_barcode = n.product_barcode
               and s.transaction_type = n.transaction_type
               and s.transaction_date::date = n.transaction_date::date
               and coalesce(s.credit, 0) - coalesce(s.debit, 0) = n.suma
               and s.transaction_no <> n.transaction_no
             where s.transaction_date >= (select min(transaction_date)::date from noi)
               and s.transaction_date < (select max(transaction_date)::date + 1 from noi)
               and exists (select from log_incasari_trendyol_api a
                            where a.transaction_date = s.transaction_date
                              and a.transaction_no = s.transaction_no) = (psursa = 'fisier')
             order by n.transaction_date, n.transaction_no, s.transaction_no
             limit 1),
           (select count(*) from noi),
           (select count(*) from chei) - (select count(*) from noi),
           (select count(*) from completate)
      into v_rep, v_dublura, linii_noi, linii_existente, linii_completate;
  exception
    when invalid_parameter_value then
      -- json_to_recordset refuses a document that is not an array and an element that is
      -- not an object; say which.
      if json_typeof(pjsonincastrendyol::json) is distinct from 'array' then
        raise exception 'Documentul de incasari trebuie sa fie un tablou JSON';
      end if;
      select ordinality into v_rand
        from json_array_elements(pjsonincastrendyol::json) with ordinality
       where json_typeof(value) <> 'object'
       order by ordinality limit 1;
      if v_rand is null then
        raise;
      end if;
      raise exception 'Randul %: linia trebuie sa fie un obiect JSON', v_rand + 1;
  end;
  if v_rep is not null then
    raise exception 'Randurile % si % au aceeasi tranzactie (%, aceeasi data), dar difera',
      v_rep[1], v_rep[2], v_rep[3];
  end if;
  if v_dublura is not null then
    raise exception 'Tranzactia % si tranzactia % din jurnal, preluata %, au aceeasi comanda (%), '
                    'acelasi cod de bare (%), acelasi tip (%), aceeasi suma (%) si aceeasi zi (%): '
                    'par aceeasi linie sub doua numere. Nu s-a salvat nimic',
      v_dublura[1], v_dublura[2],
      case psursa when 'api' then 'din fisierul Excel' else 'de la Trendyol (API)' end,
      v_dublura[3], v_dublura[4], v_dublura[5], v_dublura[6], v_dublura[7];
  end if;
end $$;

