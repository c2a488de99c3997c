#pragma once
// The database password both connections use. The build gives it as a setting; the binary
// keeps it only enciphered and deciphers it when a connection needs it.

#include <string>

namespace wv {

std::string StoredDatabasePassword();

} // namespace wv
