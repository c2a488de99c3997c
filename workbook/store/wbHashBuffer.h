#pragma once

#include "wbHashTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wv {

// Hashes plain values by their bytes, in order.
class TwbHashBuffer {
public:
  template <class T> TwbHashBuffer& operator<<(const T& value) {
    std::memcpy(FBytes + FLength, &value, sizeof value);
    FLength += sizeof value;
    return *this;
  }
  std::uint32_t Hash(std::uint32_t initial = 0) const {
    return HashLittle(FBytes, FLength, initial);
  }

private:
  unsigned char FBytes[64] = {};
  std::size_t FLength = 0;
};

} // namespace wv
