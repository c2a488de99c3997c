#pragma once
// The connection data module: the two database connections, the four queries the login
// runs on the company database, and the eight login values. It has no
// behaviour of its own: the login drives its queries and fills its values, the other
// windows read them. One instance lives for the whole run.

#include "PgConnection.h"
#include "PgQuery.h"

#include <string>

namespace wv {

class TdmCon {
public:
  TdmCon();
  TdmCon(const TdmCon&) = delete;
  TdmCon& operator=(const TdmCon&) = delete;

  // The company database of the Zud ERP; the login points it at the company's server.
  TPgConnection conZud;
  // The company directory.
  TPgConnection conZudMob;

  TPgQuery dsEmitent;
  TPgQuery dsAplicatieMob;
  TPgQuery dsAplicatieMobEmitent;
  TPgQuery dsEu;

  // Login values: written only by the login.
  std::string glNumeFirma;
  std::string glUser;
  std::string glUserPass;
  std::string glDataBase;
  std::string glUserRol;
  std::string glEuPL;
  std::string glJasIP;
  std::string glJasProtocol;
};

} // namespace wv
