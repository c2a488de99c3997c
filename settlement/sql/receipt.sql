-- The receipt of one log line in the ERP. Applied again by `wvarnolet-db upgrade` whenever
-- this text changes.

-- The ERP's day of a line's order: its Cmd_C on the line's order day, else on the day before,
-- else on the day after, else the line's order day itself. The log writes an order's time in
-- the marketplace's zone and the ERP dates the order in the company's, so an order placed near
-- midnight is a day apart in the two; the reconciliation and the receipt's allocation take an
-- order's day by this one rule (the reconciliation writes it as joins, in
-- zud_reconciliere_vanzari, to read a month of lines at once). Three lookups by the documents'
-- key.
create function zud_zi_comanda(p_order_number text, p_order_date timestamp)
returns date language sql stable parallel safe as $$
  select coalesce(
    (select d.data_doc from doc d where d.data_doc = p_order_date::date and d.tip_doc = 'Cmd_C'
                                    and d.nr_doc = p_order_number),
    (select d.data_doc from doc d where d.data_doc = p_order_date::date - 1
                                    and d.tip_doc = 'Cmd_C' and d.nr_doc = p_order_number),
    (select d.data_doc from doc d where d.data_doc = p_order_date::date + 1
                                    and d.tip_doc = 'Cmd_C' and d.nr_doc = p_order_number),
    p_order_date::date)
$$;

-- Generates the receipt ("Ch_INC", for a Sale) or payment ("Ch_PL", for a Return) of one log
-- line: dated on the date part of the payment date, numbered with the last 15 characters
-- of the transaction number, worth credit - debit, and allocated to the latest invoice of the
-- line's order (its day by zud_zi_comanda) when there is one. Returns the document number.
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
     and data_doc_baza = zud_zi_comanda(v_log.order_number, v_log.order_date)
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
