#pragma once
// The exceptions of the last reconciliation as the grid's table model: the report's columns
// with their texts under the regional settings, and the comparisons the filter row's proxy
// reads.

#include "FilterTableModel.h"
#include "ReconciliationColumns.h"

namespace wv {

class TReconciliationTableModel : public TFilterTableModel {
  Q_OBJECT

public:
  using TFilterTableModel::TFilterTableModel;

  const TReconciliationReport& Report() const { return FReport; }
  // Replaces every row (a model reset: the view keeps its sort and filter).
  void SetReport(TReconciliationReport report);

  QString CellText(int row, int column) const override;
  // Nulls first, texts ignoring letter case, the rest by value.
  bool Less(int left, int right, int column) const override;
  QString FieldName(int column) const override;
  bool RightAligned(int column) const override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;

private:
  TReconciliationCell Cell(int row, int column) const;

  TReconciliationReport FReport;
};

} // namespace wv
