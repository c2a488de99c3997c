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

  FPanelLogin = new QFrame(this);
  FPanelLogin->setObjectName("FPanelLogin");
  FPanelLogin->setFixedHeight(49);
  FPanelLogin->resize(width(), 49);
  FLoginVersionLabel = VersionLabel(FPanelLogin, "FLoginVersionLabel");
  FButtonLogin = NamedButton("Login", FPanelLogin, "FButtonLogin", {16, 7, 81, 33});
  layout->addWidget(FPanelLogin);

  FPanelMenu = new QFrame(this);
  FPanelMenu->setObjectName("FPanelMenu");
  FPanelMenu->resize(width(), height());
  FMenuVersionLabel = VersionLabel(FPanelMenu, "FMenuVersionLabel");
  FLabelDataBase = NavyBoldLabel("", FPanelMenu, "FLabelDataBase");
  FLabelDataBase->setWordWrap(true);
  FLabelDataBase->setGeometry(6, 2, FMenuVersionLabel->x() - 12, 19);
  Anchor(FLabelDataBase, TAnchor::Left | TAnchor::Top | TAnchor::Right);
  FLabelUser = NavyBoldLabel("", FPanelMenu, "FLabelUser");
  FLabelUser->setGeometry(6, 23, 300, 19);
  FMenuRule = new QFrame(FPanelMenu);
  FMenuRule->setObjectName("FMenuRule");
  FMenuRule->setGeometry(0, 44, FPanelMenu->width(), 1);
  FMenuRule->setStyleSheet("background-color: silver;");
  Anchor(FMenuRule, TAnchor::Left | TAnchor::Top | TAnchor::Right);
  FButtonVarnolet = NamedButton("Varnolet", FPanelMenu, "FButtonVarnolet", {16, 59, 153, 25});
  layout->addWidget(FPanelMenu, 1);
  // Keeps the login panel at the top while the menu panel is hidden.
  layout->addStretch(0);

  connect(FButtonLogin, &QPushButton::clicked, this, &TfMenuVarnolet::ButtonLoginClick);
  connect(FButtonVarnolet, &QPushButton::clicked, this, &TfMenuVarnolet::ButtonVarnoletClick);
  FormCreate();
}

void TfMenuVarnolet::SetCollaborators(TdmCon* dmCon, QDialog* frmLogin, QWidget* fVarnolet) {
  FdmCon = dmCon;
  FfrmLogin = frmLogin;
  FfVarnolet = fVarnolet;
  connect(FfrmLogin, &QDialog::finished, this, &TfMenuVarnolet::LoginFinished);
}

void TfMenuVarnolet::FormCreate() {
  FPanelMenu->hide();
}

void TfMenuVarnolet::ButtonLoginClick() {
  // Modal to this window, without a nested event loop: the answer arrives as finished().
  FfrmLogin->open();
}

void TfMenuVarnolet::LoginFinished(int result) {
  if (result != QDialog::Accepted)
    return;
  FPanelLogin->hide();
  FPanelMenu->show();
  FLabelDataBase->setText(QString::fromStdString(FdmCon->glDataBase));
  FLabelUser->setText(QString::fromStdString("User " + FdmCon->glUser));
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
