#pragma once
// The login: finds the company in the directory, points the company connection at its
// database, checks the user's password there and that this application is enabled for the
// company and the user, checks that the company database has the program's version of its
// objects (offering to upgrade an older one when the role may), then fills the login values. A
// failed check throws its message and leaves the login values (but the company name) as they were.

#include "PgQuery.h"

#include <string>

namespace wv {

class TdmCon;
class TRememberedLogin;

// What the company database compares with the stored password: the password as typed, or,
// when the directory says "HashSHA2", the lower-case hex SHA-256 of its UTF-8 bytes.
std::string PasswordForCompany(const std::string& password, const std::string& pwHashType);

class TLoginSequence {
public:
  TLoginSequence(TdmCon& dmCon, TRememberedLogin& remembered);

  // The directory query, on the directory connection.
  TPgQuery dsZudMobil;

  // Runs the whole sequence with the texts of the three boxes; returns on success.
  void Execute(const std::string& company, const std::string& user, const std::string& password);

private:
  // The login values a successful attempt sets (all but the company name).
  struct TLoginValues {
    std::string User, UserPass, DataBase, UserRol, EuPL, JasIP, JasProtocol;
  };

  // Points the company connection at the directory row's database, checks the user's
  // password and that the application is enabled for the company and the user there, and
  // reads the login values; throws the message of the first check that fails.
  TLoginValues ConnectCompanyAndCheckUser(const std::string& user, const std::string& password);
  void CloseQueries();

  TdmCon& FdmCon;
  TRememberedLogin& FRemembered;
};

} // namespace wv
