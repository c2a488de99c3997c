/*
 * Connects a view to its proxy and stacks the filter row, the view and the navigator in the host
 * with no margins or spacing. The host is then styled, so the sheet cascades to all three.
 */
#include "GridFrame.h"

#include "FilterProxy.h"
#include "FilterRow.h"
#include "GridNavigator.h"
#include "GridStyle.h"
#include "GridTableView.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace wv {

TGridParts AssembleGrid(QWidget& host, TGridTableView& view, TFilterProxy& proxy,
                        const TGridStyleSheet& styleSheet) {
  view.setModel(&proxy);
  // Section -1 clears the sort indicator, which keeps the model's own order until a header is
  // clicked.
  view.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  const TGridParts parts{new TFilterRow(view, proxy, &host), new TGridNavigator(view, &host)};
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(parts.FilterRow);
  layout->addWidget(&view, 1);
  layout->addWidget(parts.Navigator);
  // The sheet's selectors use the view's object name, which must be set before this call.
  host.setStyleSheet(GridQtStyleSheet(styleSheet, view.objectName()));
  return parts;
}

} // namespace wv
