-- Every transaction type the marketplace pays by, and the record of what was fetched.

-- The other-financials service gives more than payment orders and deduction invoices (cash
-- advances, the marketplace's corrections, commission-agreement and return invoices, ...):
-- every record a payment order nets is kept under the type the service gave it.
alter table trendyol_plati drop constraint trendyol_plati_transaction_type_check;
alter table trendyol_plati add constraint trendyol_plati_transaction_type_check
  check (btrim(transaction_type) <> '');

-- What each fetch asked of the marketplace, stored with the part it belongs to: per
-- storefront and transaction type, the days asked for (in the storefront's time zone) or the
-- payment order whose lines were asked for, when, and what came of it: 'primit' (answered),
-- 'neservit' (the storefront refused the type as unknown; it is not asked again for a while)
-- or 'eroare_server' (the other-financials service kept answering with a server error, as it
-- does for a type that has no records; taken as none). The reconciliation reads it to say
-- which days' payouts were never fetched.
create table trendyol_preluari (
  id          bigint generated always as identity primary key,
  magazin     text not null,
  tip         text not null,
  de_la       date,
  pana_la     date,
  ordin_plata text,
  rezultat    text not null check (rezultat in ('primit', 'neservit', 'eroare_server')),
  preluat_la  timestamp not null default localtimestamp,
  check (de_la <= pana_la),
  check ((de_la is not null and pana_la is not null) <> (ordin_plata is not null))
);
create index trendyol_preluari_tip on trendyol_preluari (magazin, tip, preluat_la);
create index trendyol_preluari_ordin on trendyol_preluari (ordin_plata)
  where ordin_plata is not null;
