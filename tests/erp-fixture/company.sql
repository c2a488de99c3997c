-- The ERP's own objects of a Zud company database, as wVarnolet expects to find them: users,
-- applications, documents, allocations and what is left to collect. The ERP makes and owns
-- them; this file stands in for a company's database in the tests and the demo only, and
-- the program never installs or changes it (its own objects come by `wvarnolet-db upgrade`).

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
