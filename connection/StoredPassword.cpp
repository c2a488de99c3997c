#include "StoredPassword.h"

#include <array>
#include <cstddef>

namespace wv {
namespace {

constexpr std::size_t Length = sizeof(WV_DB_PASSWORD) - 1;

constexpr unsigned char KeyByte(std::size_t i) {
  return static_cast<unsigned char>((i * 151u + 89u) ^ 0xA5u);
}

// Evaluated by the compiler only: the plain text never becomes an object of the program,
// so only the enciphered bytes reach the binary.
consteval std::array<unsigned char, Length> Encipher() {
  std::array<unsigned char, Length> out{};
  for (std::size_t i = 0; i < Length; ++i)
    out[i] = static_cast<unsigned char>(static_cast<unsigned char>(WV_DB_PASSWORD[i]) ^ KeyByte(i));
  return out;
}

constexpr std::array<unsigned char, Length> Enciphered = Encipher();

} // namespace

std::string StoredDatabasePassword() {
  std::string plain(Length, '\0');
  for (std::size_t i = 0; i < Length; ++i)
    plain[i] = static_cast<char>(Enciphered[i] ^ KeyByte(i));
  return plain;
}

} // namespace wv
