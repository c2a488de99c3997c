#pragma once
// The grid's colours and fonts as a Qt style sheet over the object names of its parts.

#include <QString>

namespace wv {

struct TGridStyleSheet;

// Over the grid's parts: the table view of that object name, its row indicator, filter row
// and navigator.
QString GridQtStyleSheet(const TGridStyleSheet& sheet, const QString& viewName);

} // namespace wv
