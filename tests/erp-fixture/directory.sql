-- The company directory, as the program expects to find it (a fixture of the tests and the
-- demo, like company.sql beside it): where each company's ERP database lives and how its passwords
-- are stored. Looked up by exact company name; the first row wins.
create table m_firma (
  id           serial primary key,
  nume_firma   varchar(200) not null,
  ip           text not null,
  port         integer not null default 5432,
  db_name      text not null,
  pw_hash_type varchar(23),      -- 'HashSHA2': SHA-256 hex of the password; else as typed
  activ        boolean not null default true,
  m_site       text
);
create index m_firma_nume_firma on m_firma (nume_firma);
