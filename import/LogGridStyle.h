#pragma once
// The grid's colours and fonts as a Qt style sheet over the object names of its parts.

#include <QString>

namespace wv {

struct TGridStyleSheet;

QString LogGridStyleSheet(const TGridStyleSheet& sheet);

} // namespace wv
