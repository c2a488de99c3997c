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

-- Stores the lines of a settlement document (a JSON array of objects of texts). All lines
-- or none. A line already in the log (same transaction date and number) from an earlier
-- file is left as it is, so importing overlapping settlement files neither fails nor doubles
-- lines; within one document a line repeated exactly is stored once, and two different
-- lines with the same key fail the call naming both. Messages name a line by its sheet row:
-- the header is row 1, so the document's first line is row 2. Returns the number of new
-- lines.
--
-- One statement reads the whole document once (json_to_recordset), reads every date and
-- amount with inlined expressions, inserts the good lines and finds the first bad line and
-- the first differing repeat; a failure found afterwards undoes the insert with the call.
-- The lines are kept once, in memory up to work_mem and on disk beyond.
create function o_incasari_trendyol_log_ins(pjsonincastrendyol text)
returns integer language plpgsql set work_mem = '64MB' as $$
declare
  v_doc   json;
  v_rea   bigint;
  v_rep   text[];
  v_noi   integer;
  v_linie json;
  v_rand  bigint;
begin
  v_doc := pjsonincastrendyol::json;
  if json_typeof(v_doc) is distinct from 'array' then
    raise exception 'Documentul de incasari trebuie sa fie un tablou JSON';
  end if;
  begin
    with linii as materialized (
      select l.ordinality, p.*,
             not zud_text_gol(l."transactionNo") and p.transaction_date is not null
             and (p.payment_date is not null or zud_text_gol(l."paymentDate"))
             and (p.order_date is not null or zud_text_gol(l."orderDate"))
             and (p.exchange_rate is not null or zud_text_gol(l."exchangeRate"))
             and (p.debit is not null or zud_text_gol(l."debit"))
             and (p.credit is not null or zud_text_gol(l."credit")) as buna
        from (select d.*, zud_data_parti(d."transactionDate") as parti_td,
                     zud_data_parti(d."paymentDate") as parti_pd,
                     zud_data_parti(d."orderDate") as parti_od
                from rows from (json_to_recordset(v_doc) as (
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
             l."affiliate" as affiliate, l."storefront" as storefront,
             l."sellerName" as seller_name,
             zud_data_din_parti(l.parti_pd) as payment_date,
             zud_data_din_parti(l.parti_od) as order_date,
             l."orderNumber" as order_number, l."productBarcode" as product_barcode,
             l."transactionType" as transaction_type,
             l."productNameDescription" as product_name_description,
             l."commissionInvoiceSerialNumber" as commission_invoice_serial_number,
             l."currency" as currency,
             zud_numar_din_text(l."exchangeRate") as exchange_rate,
             zud_numar_din_text(l."debit") as debit,
             zud_numar_din_text(l."credit") as credit,
             l."numeFisier" as nume_fisier) p),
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
        from linii where buna
      on conflict (transaction_date, transaction_no) do nothing
      returning 1),
    -- The distinct forms of each key the document repeats, each with its first line.
    variante as (
      select transaction_date, transaction_no, min(ordinality) as ord
        from linii
       where buna and (transaction_date, transaction_no) in (
               select transaction_date, transaction_no from linii where buna
                group by 1, 2 having count(*) > 1)
       group by transaction_date, transaction_no, affiliate, storefront, seller_name,
                payment_date, order_date, order_number, product_barcode, transaction_type,
                product_name_description, commission_invoice_serial_number, currency,
                exchange_rate, debit, credit, nume_fisier)
    select (select min(ordinality) from linii where not buna),
           (select array[r.prima, r.a_doua, r.transaction_no] from (
              select transaction_no, min(ord)::text as prima,
                     (array_agg(ord order by ord))[2]::text as a_doua,
                     (array_agg(ord order by ord))[2] as ordine
                from variante group by transaction_date, transaction_no
              having count(*) > 1) r
             order by r.ordine limit 1),
           (select count(*) from noi)
      into v_rea, v_rep, v_noi;
  exception when invalid_parameter_value then
    -- json_to_recordset refuses an element that is not an object; find which one.
    select ordinality into v_rand
      from json_array_elements(v_doc) with ordinality
     where json_typeof(value) <> 'object'
     order by ordinality limit 1;
    if v_rand is null then
      raise;
    end if;
    raise exception 'Randul %: linia trebuie sa fie un obiect JSON', v_rand + 1;
  end;
  if v_rea is not null then
    -- The checks of the first bad line again, in order, for the message of the first that fails.
    v_linie := v_doc -> (v_rea - 1)::int;
    v_rand := v_rea + 1;
    if zud_text_gol(v_linie ->> 'transactionNo') then
      raise exception 'Randul %, campul transactionNo: lipseste numarul tranzactiei', v_rand;
    end if;
    if zud_text_ca_data(v_linie ->> 'transactionDate', 'transactionDate', v_rand) is null then
      raise exception 'Randul %, campul transactionDate: lipseste data tranzactiei', v_rand;
    end if;
    perform zud_text_ca_data(v_linie ->> 'paymentDate', 'paymentDate', v_rand);
    perform zud_text_ca_data(v_linie ->> 'orderDate', 'orderDate', v_rand);
    perform zud_text_ca_numar(v_linie ->> 'exchangeRate', 'exchangeRate', v_rand);
    perform zud_text_ca_numar(v_linie ->> 'debit', 'debit', v_rand);
    perform zud_text_ca_numar(v_linie ->> 'credit', 'credit', v_rand);
  end if;
  if v_rep is not null then
    raise exception 'Randurile % si % au aceeasi tranzactie (%, aceeasi data), dar difera',
      v_rep[1]::bigint + 1, v_rep[2]::bigint + 1, v_rep[3];
  end if;
  return v_noi;
end $$;

-- Generates the receipt ("Ch_INC", for a Sale) or payment ("Ch_PL", for a Return) of one log
-- line: dated on the date part of the payment date, numbered with the last 15 characters
-- of the transaction number, worth credit - debit, and allocated to the line's invoice
-- (the one the log view shows) when there is one. Returns the document number.
create function o_generare_incasare_trendyol(pemitent text, ptransactiondate timestamp,
                                             ptransactionno text)
returns text language plpgsql as $$
declare
  v_log     log_incasari_trendyol%rowtype;
  v_tip     varchar(7);
  v_nr      varchar(15);
  v_data    date;
  v_val     numeric(15, 2);
  v_fact    doc%rowtype;
begin
  select * into v_log
    from log_incasari_trendyol
   where transaction_date = ptransactiondate and transaction_no = ptransactionno;
  if not found then
    raise exception 'Linia % din % nu exista in log', ptransactionno, ptransactiondate;
  end if;
  v_tip := case v_log.transaction_type when 'Sale' then 'Ch_INC' when 'Return' then 'Ch_PL' end;
  if v_tip is null then
    raise exception 'Linia % are transaction_type "%": se genereaza doar pentru "Sale" sau "Return"',
      ptransactionno, v_log.transaction_type;
  end if;
  if v_log.payment_date is null then
    raise exception 'Linia % nu are payment_date', ptransactionno;
  end if;
  v_data := v_log.payment_date::date;
  v_nr := right(v_log.transaction_no, 15);
  if exists (select 1 from doc where data_doc = v_data and tip_doc = v_tip and nr_doc = v_nr) then
    raise exception 'Incasarea % % din % exista deja', v_tip, v_nr, v_data;
  end if;
  v_val := coalesce(v_log.credit, 0) - coalesce(v_log.debit, 0);
  insert into doc (data_doc, tip_doc, nr_doc, val_mon, moneda, emitent)
  values (v_data, v_tip, v_nr, v_val, coalesce(left(nullif(v_log.currency, ''), 3), 'TRY'),
          pemitent);

  select * into v_fact
    from doc
   where tip_doc in ('FactCI', 'FactCE')
     and case when v_log.transaction_type = 'Sale' then val_mon >= 0 else val_mon < 0 end
     and data_doc_baza = v_log.order_date::date
     and tip_doc_baza = 'Cmd_C'
     and nr_doc_baza = v_log.order_number
   order by data_doc desc, tip_doc desc, nr_doc desc
   limit 1;
  if found then
    insert into doc_fin (data_doc_com, tip_doc_com, nr_doc_com,
                         data_doc_fin, tip_doc_fin, nr_doc_fin, val_fin)
    values (v_fact.data_doc, v_fact.tip_doc, v_fact.nr_doc, v_data, v_tip, v_nr, v_val);
  end if;
  return v_nr;
end $$;
