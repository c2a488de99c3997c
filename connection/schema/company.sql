-- The part of a Zud ERP company database that wVarnolet works with: users, applications,
-- documents, allocations, the Trendyol settlement log and its two server functions.

create table emitent (
  emitent         varchar(100) primary key,
  operator_parola varchar(256) not null default '',
  eu_punct_lucru  varchar(50)
);

create table aplicatie_mob (
  aplicatie_mob varchar(100) primary key,
  activ         boolean not null default true
);

create table aplicatie_mob_emitent (
  emitent       varchar(100) not null references emitent,
  aplicatie_mob varchar(100) not null references aplicatie_mob,
  rol           text,
  primary key (emitent, aplicatie_mob)
);

-- The company record; one row.
create table eu (
  jas_ip text
);

-- Documents: orders (Cmd_C), invoices (FactCI, FactCE), receipts (Ch_INC), payments (Ch_PL).
create table doc (
  data_doc     date not null,
  tip_doc      varchar(7) not null,
  nr_doc       varchar(15) not null,
  val_mon      numeric(15, 2) not null default 0,
  moneda       char(3) not null default 'TRY',
  data_doc_baza date,
  tip_doc_baza varchar(7),
  nr_doc_baza  varchar(15),
  emitent      varchar(100),
  primary key (data_doc, tip_doc, nr_doc)
);
create index doc_baza on doc (data_doc_baza, tip_doc_baza, nr_doc_baza);

-- Allocation of a receipt or payment (fin) to an invoice (com).
create table doc_fin (
  data_doc_com date not null,
  tip_doc_com  varchar(7) not null,
  nr_doc_com   varchar(15) not null,
  data_doc_fin date not null,
  tip_doc_fin  varchar(7) not null,
  nr_doc_fin   varchar(15) not null,
  val_fin      numeric(15, 2) not null,
  primary key (data_doc_com, tip_doc_com, nr_doc_com, data_doc_fin, tip_doc_fin, nr_doc_fin),
  foreign key (data_doc_com, tip_doc_com, nr_doc_com) references doc,
  foreign key (data_doc_fin, tip_doc_fin, nr_doc_fin) references doc
);
create index doc_fin_fin on doc_fin (data_doc_fin, tip_doc_fin, nr_doc_fin);

-- What is left to collect on each invoice.
create view view_doc_com_rest_curent as
select doc.data_doc, doc.tip_doc, doc.nr_doc,
       doc.val_mon - coalesce((select sum(doc_fin.val_fin)
                                 from doc_fin
                                where doc_fin.data_doc_com = doc.data_doc
                                  and doc_fin.tip_doc_com  = doc.tip_doc
                                  and doc_fin.nr_doc_com   = doc.nr_doc), 0) as rest_mon_com
  from doc
 where doc.tip_doc in ('FactCI', 'FactCE');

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

-- A date and time as the workbook's cells write it under common regional settings:
-- dd.mm.yyyy or dd/mm/yyyy, or yyyy-mm-dd, each with an optional hh:mi[:ss[.fff]].
-- Empty text is null; anything else fails naming the row and the member.
create function zud_text_ca_data(p_text text, p_camp text, p_rand integer)
returns timestamp language plpgsql immutable as $$
declare
  t text := btrim(p_text);
  m text[];
  y int; mo int; d int; h int := 0; mi int := 0; s numeric := 0;
begin
  if t is null or t = '' then
    return null;
  end if;
  m := regexp_match(t, '^(\d{1,2})[./](\d{1,2})[./](\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}(?:[.,]\d{1,6})?))?)?$');
  if m is not null then
    d := m[1]::int; mo := m[2]::int; y := m[3]::int;
  else
    m := regexp_match(t, '^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}(?:[.,]\d{1,6})?))?)?$');
    if m is not null then
      y := m[1]::int; mo := m[2]::int; d := m[3]::int;
    end if;
  end if;
  if m is not null then
    h := coalesce(m[4]::int, 0);
    mi := coalesce(m[5]::int, 0);
    s := coalesce(replace(m[6], ',', '.')::numeric, 0);
    if y >= 1 and mo between 1 and 12 and d >= 1
       and d <= extract(day from make_date(y, mo, 1) + interval '1 month - 1 day')
       and h < 24 and mi < 60 and s < 60 then
      return make_timestamp(y, mo, d, h, mi, s::double precision);
    end if;
  end if;
  raise exception 'Randul %, campul %: "%" nu este o data', p_rand, p_camp, p_text;
end $$;

-- An amount as the workbook's cells write it: decimal comma or point, no grouping, an
-- optional exponent. Empty text is null; anything else fails naming the row and the member.
create function zud_text_ca_numar(p_text text, p_camp text, p_rand integer)
returns numeric language plpgsql immutable as $$
declare
  t text := btrim(p_text);
begin
  if t is null or t = '' then
    return null;
  end if;
  if t ~* '^[-+]?\d+(?:[.,]\d+)?(?:e[-+]?\d+)?$' then
    return replace(t, ',', '.')::numeric;
  end if;
  raise exception 'Randul %, campul %: "%" nu este un numar', p_rand, p_camp, p_text;
end $$;

-- Stores the lines of a settlement document (a JSON array of objects of texts). All lines
-- or none; a line already in the log (same transaction date and number) is left as it is,
-- so importing overlapping settlement files neither fails nor doubles lines. Returns the
-- number of new lines.
create function o_incasari_trendyol_log_ins(pjsonincastrendyol text)
returns integer language plpgsql as $$
declare
  v_doc   json;
  v_linie json;
  v_rand  bigint;
  v_no    text;
  v_data  timestamp;
  v_noi   integer := 0;
  v_n     integer;
begin
  v_doc := pjsonincastrendyol::json;
  if json_typeof(v_doc) is distinct from 'array' then
    raise exception 'Documentul de incasari trebuie sa fie un tablou JSON';
  end if;
  for v_linie, v_rand in select value, ordinality from json_array_elements(v_doc) with ordinality loop
    if json_typeof(v_linie) is distinct from 'object' then
      raise exception 'Randul %: linia trebuie sa fie un obiect JSON', v_rand;
    end if;
    v_no := btrim(v_linie ->> 'transactionNo');
    if v_no is null or v_no = '' then
      raise exception 'Randul %, campul transactionNo: lipseste numarul tranzactiei', v_rand;
    end if;
    v_data := zud_text_ca_data(v_linie ->> 'transactionDate', 'transactionDate', v_rand::int);
    if v_data is null then
      raise exception 'Randul %, campul transactionDate: lipseste data tranzactiei', v_rand;
    end if;
    insert into log_incasari_trendyol (
      transaction_no, transaction_date, affiliate, storefront, seller_name,
      payment_date, order_date, order_number, product_barcode, transaction_type,
      product_name_description, commission_invoice_serial_number, currency,
      exchange_rate, debit, credit, nume_fisier)
    values (
      v_no, v_data, v_linie ->> 'affiliate', v_linie ->> 'storefront', v_linie ->> 'sellerName',
      zud_text_ca_data(v_linie ->> 'paymentDate', 'paymentDate', v_rand::int),
      zud_text_ca_data(v_linie ->> 'orderDate', 'orderDate', v_rand::int),
      v_linie ->> 'orderNumber', v_linie ->> 'productBarcode', v_linie ->> 'transactionType',
      v_linie ->> 'productNameDescription', v_linie ->> 'commissionInvoiceSerialNumber',
      v_linie ->> 'currency',
      zud_text_ca_numar(v_linie ->> 'exchangeRate', 'exchangeRate', v_rand::int),
      zud_text_ca_numar(v_linie ->> 'debit', 'debit', v_rand::int),
      zud_text_ca_numar(v_linie ->> 'credit', 'credit', v_rand::int),
      v_linie ->> 'numeFisier')
    on conflict (transaction_date, transaction_no) do nothing;
    get diagnostics v_n = row_count;
    v_noi := v_noi + v_n;
  end loop;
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
