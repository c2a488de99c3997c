#include "RomanianLocale.h"

#include <QLocale>

namespace wv {

void InstallRomanianLocale() {
  QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
}

} // namespace wv
