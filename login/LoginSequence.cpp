#include "LoginSequence.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "Exception.h"
#include "RememberedLogin.h"
#include "SchemaCheck.h"
#include "u_dmCon.h"

#include <QCryptographicHash>
#include <utility>

namespace wv {

std::string PasswordForCompany(const std::string& password, const std::string& pwHashType) {
  if (pwHashType != "HashSHA2")
    return password;
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(password), QCryptographicHash::Sha256);
  return digest.toHex().toStdString(); // lower-case, high half first
}

TLoginSequence::TLoginSequence(TdmCon& dmCon, TRememberedLogin& remembered)
    : dsZudMobil(dmCon.conZudMob, "select *\n"
                                  "from m_firma\n"
                                  "where nume_firma = :pNumeFirma\n"
                                  ";"),
      FdmCon(dmCon), FRemembered(remembered) {}

void TLoginSequence::Execute(const std::string& company, const std::string& user,
                             const std::string& password) {
  FRemembered.Save();
  FdmCon.glNumeFirma = company;
  FdmCon.conZudMob.SetSslMode(TPgSslMode::Require);
  dsZudMobil.Open({{"pNumeFirma", company}});
  TLoginValues values;
  try {
    values = ConnectCompanyAndCheckUser(user, password);
  } catch (...) {
    CloseQueries();
    throw;
  }
  CloseQueries();
  // Set only now that every step has succeeded: a failed attempt leaves them as they were.
  FdmCon.glUser = std::move(values.User);
  FdmCon.glUserPass = std::move(values.UserPass);
  FdmCon.glDataBase = std::move(values.DataBase);
  FdmCon.glUserRol = std::move(values.UserRol);
  FdmCon.glEuPL = std::move(values.EuPL);
  FdmCon.glJasIP = std::move(values.JasIP);
  FdmCon.glJasProtocol = std::move(values.JasProtocol);
}

TLoginSequence::TLoginValues
TLoginSequence::ConnectCompanyAndCheckUser(const std::string& user, const std::string& password) {
  if (dsZudMobil.RecordCount() == 0)
    throw Exception("Companie inexistenta");
  const std::string dataBase = dsZudMobil.FieldByName("db_name").AsString();
  FdmCon.conZud.SetServer(dsZudMobil.FieldByName("ip").AsString());
  FdmCon.conZud.SetPort(static_cast<int>(dsZudMobil.FieldByName("port").AsInteger()));
  FdmCon.conZud.SetDatabase(dataBase);
  FdmCon.conZud.SetSslMode(TPgSslMode::Prefer);

  TPgQuery& emitent = FdmCon.dsEmitent;
  emitent.Open(
      {{"pEmitent", user},
       {"pP", PasswordForCompany(password, dsZudMobil.FieldByName("pw_hash_type").AsString())}});
  if (emitent.RecordCount() == 0)
    throw Exception("User, Password eronate");

  const std::string& application = ApplicationTitle();
  TPgQuery& aplicatie = FdmCon.dsAplicatieMob;
  aplicatie.Open({{"pAplicatieMob", application}});
  if (aplicatie.RecordCount() == 0)
    throw Exception("Aplicatia " + application + " nu este disponibila");

  TPgQuery& aplicatieEmitent = FdmCon.dsAplicatieMobEmitent;
  aplicatieEmitent.Open({{"pEmitent", user}, {"pAplicatieMob", application}});
  if (aplicatieEmitent.RecordCount() == 0)
    throw Exception("Aplicatia " + application + " nu este disponibila pentru user-ul " + user);

  // Before any window uses the database: an older one is upgraded here or named to be, so
  // no command meets a function of another version.
  RequireProgramSchema(FdmCon.conZud, AskQuestion);

  TLoginValues values;
  values.User = user;
  values.UserPass = password;
  values.DataBase = dataBase;
  values.UserRol = aplicatieEmitent.FieldByName("rol").AsString();
  values.EuPL = emitent.FieldByName("eu_punct_lucru").AsString();
  if (FdmCon.dsEu.Active())
    FdmCon.dsEu.Refresh();
  else
    FdmCon.dsEu.Open();
  values.JasIP = FdmCon.dsEu.Eof() ? "" : FdmCon.dsEu.FieldByName("jas_ip").AsString();
  values.JasProtocol = values.JasIP.find("8080") != std::string::npos ? "http" : "https";
  return values;
}

void TLoginSequence::CloseQueries() {
  FdmCon.dsAplicatieMob.Close();
  FdmCon.dsEmitent.Close();
  dsZudMobil.Close();
}

} // namespace wv
