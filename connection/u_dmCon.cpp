/*
 * Builds the data module's two connections from settings and binds its four queries to the company
 * connection. Both connections use the user "zud", require SSL and take the password that
 * StoredDatabasePassword deciphers at each call. They differ in host, port, database and the
 * Disconnected flag.
 */
#include "u_dmCon.h"

#include "StoredPassword.h"

namespace wv {
namespace {

TPgConnectionSettings CompanySettings() {
  TPgConnectionSettings s;
  s.Server = WV_COMPANY_HOST;
  s.Port = 5432;
  s.Database = "zud1";
  s.User = "zud";
  s.Password = StoredDatabasePassword();
  s.SslMode = TPgSslMode::Require;
  s.Disconnected = true;
  return s;
}

TPgConnectionSettings DirectorySettings() {
  TPgConnectionSettings s;
  s.Server = WV_DIRECTORY_HOST;
  s.Port = WV_DIRECTORY_PORT;
  s.Database = "zud_mob";
  s.User = "zud";
  s.Password = StoredDatabasePassword();
  s.SslMode = TPgSslMode::Require;
  s.Disconnected = false;
  return s;
}

} // namespace

// Members are built in the order the header declares them, which puts both connections before the
// queries that receive conZud. The parameters (:pEmitent, :pP, :pAplicatieMob) are set by whoever
// runs a query before running it.
TdmCon::TdmCon()
    : conZud(CompanySettings()), conZudMob(DirectorySettings()),
      dsEmitent(conZud, "select *\n"
                        "from emitent\n"
                        "where emitent = :pEmitent\n"
                        "  and operator_parola = :pP\n"
                        ";"),
      dsAplicatieMob(conZud, "select *\n"
                             "from aplicatie_mob\n"
                             "where lower(aplicatie_mob) = lower(:pAplicatieMob)\n"
                             "  and activ\n"
                             ";"),
      dsAplicatieMobEmitent(conZud, "select *\n"
                                    "from aplicatie_mob_emitent\n"
                                    "where emitent = :pEmitent\n"
                                    "  and lower(aplicatie_mob) = lower(:pAplicatieMob)\n"
                                    ";"),
      dsEu(conZud, "select *\n"
                   "from eu\n"
                   ";") {}

} // namespace wv
