-- Access to the Trendyol seller API for fetching settlements straight from the marketplace,
-- loaded after company.sql. One row, written by the company's administrator (see README):
--   insert into trendyol_api_cont (seller_id, api_key, api_secret, seller_name)
--   values (123456, 'key', 'secret', 'Firma SRL');
-- The program reads the row when a fetch starts; the secret is never shown or written
-- anywhere by it.
create table trendyol_api_cont (
  unic             boolean primary key default true check (unic),
  seller_id        bigint not null check (seller_id > 0),
  api_key          text not null check (api_key <> ''),
  api_secret       text not null check (api_secret <> ''),
  -- The storefront whose records are asked for; RO returns amounts in RON.
  store_front_code text not null default 'RO',
  -- Written in every line's sellerName, as the workbook's "Seller Name" column holds it
  -- (the records carry none); a fetch refuses to start while it is empty.
  seller_name      text not null default '',
  -- The time zone in which transaction, payment and order dates are written (an IANA name).
  -- The workbook export writes them in the marketplace's own zone.
  fus_orar         text not null default 'Europe/Istanbul',
  -- The API's gateway: production, or the marketplace's stage environment
  -- (https://stageapigw.trendyol.com); "/integration" and a final "/" may follow it.
  adresa_api       text not null default 'https://apigw.trendyol.com'
);
