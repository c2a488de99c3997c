#pragma once
// The login: finds the company in the directory, points the company connection at its
// database, checks the user's password there and that this application is enabled for the
// company and the user, then fills the login values. A failed check throws its message and
// leaves the login values (but the company name) as they were.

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
  void CheckCompanyDatabase(const std::string& user, const std::string& password);
  void CloseQueries();

  TdmCon& FdmCon;
  TRememberedLogin& FRemembered;
};

} // namespace wv
