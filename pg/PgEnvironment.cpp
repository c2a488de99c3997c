#include "PgEnvironment.h"

namespace wv {

TPgConnectionSettings PgEnvironmentSettings() {
  TPgConnectionSettings settings;
  settings.Port = 0;
  settings.SslMode = TPgSslMode::FromEnvironment;
  return settings;
}

} // namespace wv
