#include "PgEnvironment.h"

namespace wv {

TPgConnectionSettings PgEnvironmentSettings() {
  TPgConnectionSettings settings;
  settings.Port = 0;
  settings.SslMode = TPgSslMode::Libpq;
  return settings;
}

} // namespace wv
