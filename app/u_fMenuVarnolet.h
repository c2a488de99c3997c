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

  QFrame* PanelLogin;
  QLabel* LoginVersionLabel;
  QPushButton* ButtonLogin;
  QFrame* PanelMenu;
  QLabel* MenuVersionLabel;
  QLabel* LabelDataBase;
  QLabel* LabelUser;
  QFrame* MenuRule;
  QPushButton* ButtonVarnolet;

  void ButtonLoginClick();
  void ButtonVarnoletClick();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void FormCreate();
  void LoginFinished(int result);

  TdmCon* FdmCon = nullptr;
  QDialog* FfrmLogin = nullptr;
  QWidget* FfVarnolet = nullptr;
};

} // namespace wv
