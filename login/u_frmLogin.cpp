#include "u_frmLogin.h"

#include "u_dmCon.h"

namespace wv {

TfrmLogin::TfrmLogin(TdmCon& dmCon, QWidget* parent) : QDialog(parent), FdmCon(dmCon) {
  setObjectName("frmLogin");
  setWindowTitle("frmLogin");
  setFont(QFont("Tahoma", 8));
  setFixedSize(362, 158);
}

} // namespace wv
