-- present when: to_regclass('log_incasari_trendyol_api') is not null
-- The lines of the log that came from the marketplace's API; every other line came from a
-- settlement workbook. The log keeps no source of its own, and the guard against one line
-- stored from both sources under two transaction numbers needs it. A row goes with its line.
create table log_incasari_trendyol_api (
  transaction_date timestamp not null,
  transaction_no   text not null,
  primary key (transaction_date, transaction_no),
  foreign key (transaction_date, transaction_no) references log_incasari_trendyol
    on delete cascade on update cascade
);
