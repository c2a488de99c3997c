#include "u_fMenuVarnolet.h"

#include "Anchors.h"
#include "NamedButton.h"
#include "u_dmCon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wv {
namespace {

constexpr const char* VersionText = "wVarnolet v. " WV_VERSION;

QLabel* NavyBoldLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
  label->setPalette(palette);
  return label;
}

// The version label sits in the top right corner of its panel and stays there.
QLabel* VersionLabel(QWidget* panel, const char* name) {
  QLabel* label = NavyBoldLabel(VersionText, panel, name);
  label->adjustSize();
  label->move(panel->width() - label->width() - 6, 2);
  Anchor(label, TAnchor::Top | TAnchor::Right);
  return label;
}

} // namespace

TfMenuVarnolet::TfMenuVarnolet(QWidget* parent) : QWidget(parent) {
  setObjectName("fMenuVarnolet");
  setWindowTitle("fMenuVarnolet");
  setFont(QFont("Segoe UI", 9));
  resize(431, 228);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PanelLogin = new QFrame(this);
  PanelLogin->setObjectName("PanelLogin");
  PanelLogin->setFixedHeight(49);
  PanelLogin->resize(width(), 49);
  LoginVersionLabel = VersionLabel(PanelLogin, "LoginVersionLabel");
  ButtonLogin = NamedButton("Login", PanelLogin, "ButtonLogin", {16, 7, 81, 33});
  layout->addWidget(PanelLogin);

  PanelMenu = new QFrame(this);
  PanelMenu->setObjectName("PanelMenu");
  PanelMenu->resize(width(), height());
  MenuVersionLabel = VersionLabel(PanelMenu, "MenuVersionLabel");
  LabelDataBase = NavyBoldLabel("", PanelMenu, "LabelDataBase");
  LabelDataBase->setWordWrap(true);
  LabelDataBase->setGeometry(6, 2, MenuVersionLabel->x() - 12, 19);
  Anchor(LabelDataBase, TAnchor::Left | TAnchor::Top | TAnchor::Right);
  LabelUser = NavyBoldLabel("", PanelMenu, "LabelUser");
  LabelUser->setGeometry(6, 23, 300, 19);
  MenuRule = new QFrame(PanelMenu);
  MenuRule->setObjectName("MenuRule");
  MenuRule->setGeometry(0, 44, PanelMenu->width(), 1);
  MenuRule->setStyleSheet("background-color: silver;");
  Anchor(MenuRule, TAnchor::Left | TAnchor::Top | TAnchor::Right);
  ButtonVarnolet = NamedButton("Varnolet", PanelMenu, "ButtonVarnolet", {16, 59, 153, 25});
  layout->addWidget(PanelMenu, 1);
  // Keeps the login panel at the top while the menu panel is hidden.
  layout->addStretch(0);

  connect(ButtonLogin, &QPushButton::clicked, this, &TfMenuVarnolet::ButtonLoginClick);
  connect(ButtonVarnolet, &QPushButton::clicked, this, &TfMenuVarnolet::ButtonVarnoletClick);
  FormCreate();
}

void TfMenuVarnolet::SetCollaborators(TdmCon* dmCon, QDialog* frmLogin, QWidget* fVarnolet) {
  FdmCon = dmCon;
  FfrmLogin = frmLogin;
  FfVarnolet = fVarnolet;
  connect(FfrmLogin, &QDialog::finished, this, &TfMenuVarnolet::LoginFinished);
}

void TfMenuVarnolet::FormCreate() {
  PanelMenu->hide();
}

void TfMenuVarnolet::ButtonLoginClick() {
  // Modal to this window, without a nested event loop: the answer arrives as finished().
  FfrmLogin->open();
}

void TfMenuVarnolet::LoginFinished(int result) {
  if (result != QDialog::Accepted)
    return;
  PanelLogin->hide();
  PanelMenu->show();
  LabelDataBase->setText(QString::fromStdString(FdmCon->glDataBase));
  LabelUser->setText(QString::fromStdString("User " + FdmCon->glUser));
}

void TfMenuVarnolet::ButtonVarnoletClick() {
  // One import window for the whole run: a second press brings it to the front.
  FfVarnolet->show();
  FfVarnolet->raise();
  FfVarnolet->activateWindow();
}

void TfMenuVarnolet::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other window is open.
  event->accept();
  QApplication::quit();
}

} // namespace wv
