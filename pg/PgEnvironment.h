#pragma once
// The connection of a command-line tool, made as PostgreSQL's own tools make theirs: every
// setting is left to libpq, which reads the standard environment variables (PGHOST, PGPORT,
// PGDATABASE, PGUSER, PGPASSWORD, PGSSLMODE, PGSERVICE) and the password file.

#include "PgConnection.h"

namespace wv {

TPgConnectionSettings PgEnvironmentSettings();

} // namespace wv
