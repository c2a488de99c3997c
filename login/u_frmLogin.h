#pragma once
// The login dialog: company, user name and password. Login runs the login sequence; on
// success the dialog closes with OK, on failure it shows the message and stays open with the
// boxes' text kept. The company and user are remembered between runs.

#include "LoginSequence.h"
#include "RememberedLogin.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wv {

class TdmCon;

class TfrmLogin : public QDialog {
  Q_OBJECT

public:
  // The company and user are remembered in ZudVorun.json in the user's roaming
  // application-data folder, or in rememberedFile.
  TfrmLogin(TdmCon& dmCon, QWidget* parent = nullptr);
  TfrmLogin(TdmCon& dmCon, std::string rememberedFile, QWidget* parent = nullptr);

  // The dialog's controls by role, for the tests; the dialog alone places and changes them.
  QLabel* CompanyLabel() const { return FCompanyLabel; }
  QLabel* UserLabel() const { return FUserLabel; }
  QLabel* PasswordLabel() const { return FPasswordLabel; }
  QLineEdit* CompanyBox() const { return FCompanyBox; }
  QLineEdit* UserBox() const { return FUserBox; }
  QLineEdit* PasswordBox() const { return FPasswordBox; }
  QPushButton* LoginButton() const { return FLoginButton; }

  TRememberedLogin dsLogin;
  TLoginSequence Login;

  void LoginButtonClick();
  void FormShow();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLabel* FCompanyLabel;
  QLabel* FUserLabel;
  QLabel* FPasswordLabel;
  QLineEdit* FCompanyBox;
  QLineEdit* FUserBox;
  QLineEdit* FPasswordBox;
  QPushButton* FLoginButton;
  void ShowRecord();
};

} // namespace wv
