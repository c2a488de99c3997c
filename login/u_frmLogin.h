#pragma once
// The login dialog: company, user name and password, checked against the company directory
// and the company's own database.

#include <QDialog>

namespace wv {

class TdmCon;

class TfrmLogin : public QDialog {
  Q_OBJECT

public:
  TfrmLogin(TdmCon& dmCon, QWidget* parent = nullptr);

private:
  TdmCon& FdmCon;
};

} // namespace wv
