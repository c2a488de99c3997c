#include "LoginSequence.h"

#include "ApplicationTitle.h"
#include "Exception.h"
#include "RememberedLogin.h"
#include "u_dmCon.h"

#include <QCryptographicHash>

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
  dsZudMobil.Close();
  dsZudMobil.ParamByName("pNumeFirma").SetAsString(company);
  dsZudMobil.Open();
  try {
    CheckCompanyDatabase(user, password);
  } catch (...) {
    CloseQueries();
    throw;
  }
  CloseQueries();
}

void TLoginSequence::CheckCompanyDatabase(const std::string& user, const std::string& password) {
  if (dsZudMobil.RecordCount() == 0)
    throw Exception("Companie inexistenta");
  const std::string dataBase = dsZudMobil.FieldByName("db_name").AsString();
  FdmCon.conZud.SetServer(dsZudMobil.FieldByName("ip").AsString());
  FdmCon.conZud.SetPort(static_cast<int>(dsZudMobil.FieldByName("port").AsInteger()));
  FdmCon.conZud.SetDatabase(dataBase);
  FdmCon.conZud.SetSslMode(TPgSslMode::Prefer);

  TPgQuery& emitent = FdmCon.dsEmitent;
  emitent.Close();
  emitent.ParamByName("pEmitent").SetAsString(user);
  emitent.ParamByName("pP").SetAsString(
      PasswordForCompany(password, dsZudMobil.FieldByName("pw_hash_type").AsString()));
  emitent.Open();
  if (emitent.RecordCount() == 0)
    throw Exception("User, Password eronate");

  const std::string& application = ApplicationTitle();
  TPgQuery& aplicatie = FdmCon.dsAplicatieMob;
  aplicatie.Close();
  aplicatie.ParamByName("pAplicatieMob").SetAsString(application);
  aplicatie.Open();
  if (aplicatie.RecordCount() == 0)
    throw Exception("Aplicatia " + application + " nu este disponibila");

  TPgQuery& aplicatieEmitent = FdmCon.dsAplicatieMobEmitent;
  aplicatieEmitent.Close();
  aplicatieEmitent.ParamByName("pEmitent").SetAsString(user);
  aplicatieEmitent.ParamByName("pAplicatieMob").SetAsString(application);
  aplicatieEmitent.Open();
  if (aplicatieEmitent.RecordCount() == 0)
    throw Exception("Aplicatia " + application + " nu este disponibila pentru user-ul " + user);

  // The company record is read before any login value is set, so a failure there leaves
  // the values as empty as every other failed attempt does.
  if (FdmCon.dsEu.Active())
    FdmCon.dsEu.Refresh();
  else
    FdmCon.dsEu.Open();
  const std::string jasIP = FdmCon.dsEu.Eof() ? "" : FdmCon.dsEu.FieldByName("jas_ip").AsString();

  FdmCon.glUser = user;
  FdmCon.glUserPass = password;
  FdmCon.glDataBase = dataBase;
  FdmCon.glUserRol = aplicatieEmitent.FieldByName("rol").AsString();
  FdmCon.glEuPL = emitent.FieldByName("eu_punct_lucru").AsString();
  FdmCon.glJasIP = jasIP;
  FdmCon.glJasProtocol = jasIP.find("8080") != std::string::npos ? "http" : "https";
}

void TLoginSequence::CloseQueries() {
  FdmCon.dsAplicatieMob.Close();
  FdmCon.dsEmitent.Close();
  dsZudMobil.Close();
}

} // namespace wv
