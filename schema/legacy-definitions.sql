-- The server functions and the row type that releases of wVarnolet made before the company
-- database kept its schema history. A database adopted from such a release drops them before
-- the definitions of this program are made: those releases recorded nothing of what they
-- made, and a function whose parameters changed (a row number of integer, later bigint)
-- would otherwise stay beside its successor. The names are the program's own; none is the
-- ERP's.
drop function if exists o_generare_incasare_trendyol(text,timestamp without time zone,text);
drop function if exists o_incasari_trendyol_api_ins(text,text,text);
drop function if exists o_incasari_trendyol_log_ins(text);
drop function if exists o_incasari_trendyol_log_ins(text,text);
drop function if exists zud_completat(anyelement,anyelement);
drop function if exists zud_completat(text,text);
drop function if exists zud_data_din_parti(text[]);
drop function if exists zud_data_parti(text);
drop function if exists zud_fata_de(anyelement,anyelement);
drop function if exists zud_fata_de(text,text);
drop function if exists zud_linii_bune(json);
drop function if exists zud_numar_din_text(text);
drop function if exists zud_reconciliere(date,date);
drop function if exists zud_reconciliere_alte(date,date);
drop function if exists zud_reconciliere_alte_linii(date,date);
drop function if exists zud_reconciliere_chitanta(date,date);
drop function if exists zud_reconciliere_comanda(date,date);
drop function if exists zud_reconciliere_comenzi(date,date);
drop function if exists zud_reconciliere_comision(text);
drop function if exists zud_reconciliere_cu_semn(numeric,numeric,numeric);
drop function if exists zud_reconciliere_document(date,text,text);
drop function if exists zud_reconciliere_factura(date,date);
drop function if exists zud_reconciliere_linii(date,date);
drop function if exists zud_reconciliere_linii_plata(date,date);
drop function if exists zud_reconciliere_ordine(date,date);
drop function if exists zud_reconciliere_plata(date,date);
drop function if exists zud_reconciliere_plati(date,date);
drop function if exists zud_reconciliere_rest(date,date);
drop function if exists zud_reconciliere_suma(numeric,numeric);
drop function if exists zud_reconciliere_sumar(date,date);
drop function if exists zud_reconciliere_tip_incasare(text);
drop function if exists zud_reconciliere_toleranta();
drop function if exists zud_reconciliere_vanzari(date,date);
drop function if exists zud_text_ca_data(text,text,bigint);
drop function if exists zud_text_ca_data(text,text,integer);
drop function if exists zud_text_ca_numar(text,text,bigint);
drop function if exists zud_text_ca_numar(text,text,integer);
drop function if exists zud_text_gol(text);
drop function if exists zud_verifica_linie(bigint,text,text,text,text,text,text,text);
drop type if exists zud_reconciliere_rand;
