#pragma once
// A grid put together in its host widget, as the log and the reconciliation windows show
// theirs: the filter row over the view, the navigator under it, the view taking the height
// left, the program's colours over all three.

class QWidget;

namespace wv {

class TFilterProxy;
class TFilterRow;
class TGridNavigator;
class TGridTableView;
struct TGridStyleSheet;

struct TGridParts {
  TFilterRow* FilterRow;
  TGridNavigator* Navigator;
};

// The view, already a child of `host`, shows the proxy's rows in the model's own order until
// the user clicks a header.
TGridParts AssembleGrid(QWidget& host, TGridTableView& view, TFilterProxy& proxy,
                        const TGridStyleSheet& styleSheet);

} // namespace wv
