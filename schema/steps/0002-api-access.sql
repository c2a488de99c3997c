-- present when: to_regclass('trendyol_api_cont') is not null
-- Access to the Trendyol seller API for fetching settlements straight from the marketplace.
-- One row, written by the company's administrator (see README); the program reads it when a
-- fetch starts and never shows or writes the secret.
create table trendyol_api_cont (
  unic             boolean primary key default true check (unic),
  seller_id        bigint not null check (seller_id > 0),
  api_key          text not null check (api_key <> ''),
  api_secret       text not null check (api_secret <> ''),
  -- The storefront whose records are asked for; RO returns amounts in RON.
  store_front_code text not null default 'RO',
  -- Written in every line's sellerName, as the workbook's "Seller Name" column holds it.
  seller_name      text not null default '',
  -- The time zone in which transaction, payment and order dates are written (an IANA name).
  -- The workbook export writes them in the marketplace's own zone.
  fus_orar         text not null default 'Europe/Istanbul',
  -- The API's address (its default is the gateway since step 0004).
  adresa_api       text not null default 'https://api.trendyol.com'
);
