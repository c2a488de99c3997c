#include "ConnectionLost.h"

#include "PgError.h"

namespace wv {

bool IsConnectionLost(const std::exception& error) {
  return dynamic_cast<const EPgConnectionError*>(&error) != nullptr;
}

} // namespace wv
