#pragma once
// The main menu window. Logged out it offers only the Login button; after a successful login
// it shows the company database and the user and offers the button of the import window.
// There is no way back: logging in as someone else takes a restart.

#include <QWidget>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;

namespace wv {

class TdmCon;

class TfMenuVarnolet : public QWidget {
  Q_OBJECT

public:
  explicit TfMenuVarnolet(QWidget* parent = nullptr);

  // The module and windows created after this one at start-up.
  void SetCollaborators(TdmCon* dmCon, QDialog* frmLogin, QWidget* fVarnolet);

  // The window's controls by role, for the tests; the window alone places and changes them.
  QFrame* PanelLogin() const { return FPanelLogin; }
  QLabel* LoginVersionLabel() const { return FLoginVersionLabel; }
  QPushButton* ButtonLogin() const { return FButtonLogin; }
  QFrame* PanelMenu() const { return FPanelMenu; }
  QLabel* MenuVersionLabel() const { return FMenuVersionLabel; }
  QLabel* LabelDataBase() const { return FLabelDataBase; }
  QLabel* LabelUser() const { return FLabelUser; }
  QFrame* MenuRule() const { return FMenuRule; }
  QPushButton* ButtonVarnolet() const { return FButtonVarnolet; }

  void ButtonLoginClick();
  void ButtonVarnoletClick();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QFrame* FPanelLogin;
  QLabel* FLoginVersionLabel;
  QPushButton* FButtonLogin;
  QFrame* FPanelMenu;
  QLabel* FMenuVersionLabel;
  QLabel* FLabelDataBase;
  QLabel* FLabelUser;
  QFrame* FMenuRule;
  QPushButton* FButtonVarnolet;
  void FormCreate();
  void LoginFinished(int result);

  TdmCon* FdmCon = nullptr;
  QDialog* FfrmLogin = nullptr;
  QWidget* FfVarnolet = nullptr;
};

} // namespace wv
