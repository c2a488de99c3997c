#pragma once
// The import window: the settlement log with its documents, the workbook import and the
// receipt generation. Closing it only hides it, so its rows survive until it is shown again.

#include <QWidget>

namespace wv {

class TdmCon;

class TfVarnolet : public QWidget {
  Q_OBJECT

public:
  explicit TfVarnolet(TdmCon& dmCon, QWidget* parent = nullptr);

private:
  TdmCon& FdmCon;
};

} // namespace wv
