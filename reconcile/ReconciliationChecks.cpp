#include "ReconciliationChecks.h"

#include "Exception.h"

#include <array>
#include <string>

namespace wv {
namespace {

constexpr std::array<TReconciliationCheck, 8> Checks{{
    {"COMANDA", "Comenzi lipsa", true},
    {"FACTURA", "Facturi lipsa sau diferite de liniile comenzii", true},
    {"CHITANTA", "Incasari lipsa, duble sau diferite", true},
    {"REST", "Facturi ramase deschise desi liniile au incasari", true},
    {"ALTE", "Alte linii (comision, reduceri, cupoane...): nu sunt erori", false},
    {"ULTERIOARE", "Linii ale comenzilor venite dupa perioada: informatie", false},
    {"PLATA", "Plati Trendyol (ordine de plata) si zilele fara plati preluate", true},
    {"TRANZIT", "Bani in tranzit (linii inca neplatite): informatie", false},
}};

} // namespace

std::span<const TReconciliationCheck> ReconciliationChecks() {
  return Checks;
}

const TReconciliationCheck& ReconciliationCheck(std::string_view code) {
  for (const TReconciliationCheck& check : Checks)
    if (check.Code == code)
      return check;
  throw Exception("Serverul a dat verificarea necunoscuta \"" + std::string(code) +
                  "\": functiile de reconciliere ale bazei de date sunt mai noi decat programul");
}

} // namespace wv
