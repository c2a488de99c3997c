#include "u_frmLogin.h"

#include "AppDataFolder.h"
#include "Dialogs.h"
#include "u_dmCon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

namespace wv {
namespace {

QLabel* Caption(const char* text, QWidget* parent, const char* name, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(16, top);
  label->adjustSize();
  return label;
}

QLineEdit* Box(QWidget* parent, const char* name, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(77, top, 268, 21);
  return edit;
}

} // namespace

TfrmLogin::TfrmLogin(TdmCon& dmCon, QWidget* parent)
    : TfrmLogin(dmCon, RoamingAppDataFile("ZudVorun.json"), parent) {}

TfrmLogin::TfrmLogin(TdmCon& dmCon, std::string rememberedFile, QWidget* parent)
    : QDialog(parent), dsLogin(std::move(rememberedFile)), Login(dmCon, dsLogin) {
  setObjectName("frmLogin");
  setWindowTitle("frmLogin");
  setFont(QFont("Tahoma", 8));
  setFixedSize(362, 158);

  CompanyLabel = Caption("Company", this, "CompanyLabel", 24);
  UserLabel = Caption("UserName", this, "UserLabel", 56);
  PasswordLabel = Caption("Password", this, "PasswordLabel", 88);
  CompanyBox = Box(this, "CompanyBox", 22);
  UserBox = Box(this, "UserBox", 54);
  PasswordBox = Box(this, "PasswordBox", 86);
  PasswordBox->setEchoMode(QLineEdit::Password);
  LoginButton = new QPushButton("Login", this);
  LoginButton->setObjectName("LoginButton");
  LoginButton->setGeometry(77, 120, 75, 30);
  LoginButton->setDefault(true); // Enter in any box presses it

  // The password box comes first, so the cursor starts there while the company and user
  // boxes show what was remembered.
  setTabOrder(PasswordBox, LoginButton);
  setTabOrder(LoginButton, CompanyBox);
  setTabOrder(CompanyBox, UserBox);
  PasswordBox->setFocus();

  connect(CompanyBox, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetCompany(text.toStdString()); });
  connect(UserBox, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetUserName(text.toStdString()); });
  connect(LoginButton, &QPushButton::clicked, this, &TfrmLogin::LoginButtonClick);
}

void TfrmLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

void TfrmLogin::FormShow() {
  RunHandler([this] {
    try {
      dsLogin.Restore();
    } catch (...) {
      ShowRecord(); // the table was emptied before the load failed
      throw;
    }
    ShowRecord();
  });
}

void TfrmLogin::ShowRecord() {
  const auto& record = dsLogin.Current();
  CompanyBox->setText(record ? QString::fromStdString(record->company) : QString());
  UserBox->setText(record ? QString::fromStdString(record->username) : QString());
}

void TfrmLogin::LoginButtonClick() {
  RunHandler([this] {
    Login.Execute(CompanyBox->text().toStdString(), UserBox->text().toStdString(),
                  PasswordBox->text().toStdString());
    PasswordBox->clear();
    accept();
  });
}

} // namespace wv
