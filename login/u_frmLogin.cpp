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

  FCompanyLabel = Caption("Company", this, "FCompanyLabel", 24);
  FUserLabel = Caption("UserName", this, "FUserLabel", 56);
  FPasswordLabel = Caption("Password", this, "FPasswordLabel", 88);
  FCompanyBox = Box(this, "FCompanyBox", 22);
  FUserBox = Box(this, "FUserBox", 54);
  FPasswordBox = Box(this, "FPasswordBox", 86);
  FPasswordBox->setEchoMode(QLineEdit::Password);
  FLoginButton = new QPushButton("Login", this);
  FLoginButton->setObjectName("FLoginButton");
  FLoginButton->setGeometry(77, 120, 75, 30);
  FLoginButton->setDefault(true); // Enter in any box presses it

  // The password box comes first, so the cursor starts there while the company and user
  // boxes show what was remembered.
  setTabOrder(FPasswordBox, FLoginButton);
  setTabOrder(FLoginButton, FCompanyBox);
  setTabOrder(FCompanyBox, FUserBox);
  FPasswordBox->setFocus();

  connect(FCompanyBox, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetCompany(text.toStdString()); });
  connect(FUserBox, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetUserName(text.toStdString()); });
  connect(FLoginButton, &QPushButton::clicked, this, &TfrmLogin::LoginButtonClick);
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
  FCompanyBox->setText(record ? QString::fromStdString(record->company) : QString());
  FUserBox->setText(record ? QString::fromStdString(record->username) : QString());
}

void TfrmLogin::LoginButtonClick() {
  RunHandler([this] {
    Login.Execute(FCompanyBox->text().toStdString(), FUserBox->text().toStdString(),
                  FPasswordBox->text().toStdString());
    FPasswordBox->clear();
    accept();
  });
}

} // namespace wv
