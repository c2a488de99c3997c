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

  Label1 = Caption("Company", this, "Label1", 24);
  Label2 = Caption("UserName", this, "Label2", 56);
  Label3 = Caption("Password", this, "Label3", 88);
  Edit1 = Box(this, "Edit1", 22);
  Edit2 = Box(this, "Edit2", 54);
  Edit3 = Box(this, "Edit3", 86);
  Edit3->setEchoMode(QLineEdit::Password);
  Button1 = new QPushButton("Login", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(77, 120, 75, 30);
  Button1->setDefault(true); // Enter in any box presses it

  // The password box comes first, so the cursor starts there while the company and user
  // boxes show what was remembered.
  setTabOrder(Edit3, Button1);
  setTabOrder(Button1, Edit1);
  setTabOrder(Edit1, Edit2);
  Edit3->setFocus();

  connect(Edit1, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetCompany(text.toStdString()); });
  connect(Edit2, &QLineEdit::textEdited, this,
          [this](const QString& text) { dsLogin.SetUserName(text.toStdString()); });
  connect(Button1, &QPushButton::clicked, this, &TfrmLogin::Button1Click);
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
  Edit1->setText(record ? QString::fromStdString(record->company) : QString());
  Edit2->setText(record ? QString::fromStdString(record->username) : QString());
}

void TfrmLogin::Button1Click() {
  RunHandler([this] {
    Login.Execute(Edit1->text().toStdString(), Edit2->text().toStdString(),
                  Edit3->text().toStdString());
    Edit3->clear();
    accept();
  });
}

} // namespace wv
