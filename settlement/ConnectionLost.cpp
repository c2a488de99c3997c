#include "ConnectionLost.h"

#include "PgError.h"
#include "SettlementDocument.h"

namespace wv {

bool IsConnectionLost(const std::exception& error) {
  // The import tells its own failures with their message; it says when the server was lost.
  if (const auto* import = dynamic_cast<const ESettlementImportError*>(&error))
    return import->ServerLost();
  return dynamic_cast<const EPgConnectionError*>(&error) != nullptr;
}

} // namespace wv
