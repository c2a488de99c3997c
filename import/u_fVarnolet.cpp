#include "u_fVarnolet.h"

#include "u_dmCon.h"

namespace wv {

TfVarnolet::TfVarnolet(TdmCon& dmCon, QWidget* parent) : QWidget(parent), FdmCon(dmCon) {
  setObjectName("fVarnolet");
  setWindowTitle("fVarnolet");
  setFont(QFont("Segoe UI", 9));
  resize(1284, 711);
}

} // namespace wv
