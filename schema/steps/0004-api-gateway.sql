-- present when: exists (select from information_schema.columns where table_name = 'trendyol_api_cont' and column_name = 'adresa_api' and column_default like '%apigw.trendyol.com%')
-- The API's gateway is the default address: the old one answers with a redirect, which the
-- fetch does not follow. A row written with the old address keeps it; the fetch names the
-- new one when it meets the redirect.
alter table trendyol_api_cont alter column adresa_api set default 'https://apigw.trendyol.com';
