#pragma once
// The built-in currency formats (ids 5-8 and 41-44) follow the user's currency symbol and
// the positions the regional settings give it.

#include "FormatSettings.h"

#include <string>

namespace wv {

// The code of built-in currency format `id`; an empty text for any other id.
std::string CurrencyFormatCode(int id, const TFormatSettings& settings);

} // namespace wv
