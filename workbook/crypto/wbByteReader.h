#pragma once
// Reads the little-endian fields of a binary structure in order, failing with
// EwbOLECryptoContainerError (the reader's message, naming the structure) when the data ends
// before a field does.

#include "wbErrors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

class TwbByteReader {
public:
  TwbByteReader(std::string_view data, std::string damagedMessage)
      : FData(data), FDamagedMessage(std::move(damagedMessage)) {}

  std::size_t Position() const noexcept { return FPosition; }
  std::size_t Remaining() const noexcept { return FData.size() - FPosition; }

  std::string_view Bytes(std::size_t count) {
    if (count > Remaining())
      throw EwbOLECryptoContainerError(FDamagedMessage);
    const std::string_view bytes = FData.substr(FPosition, count);
    FPosition += count;
    return bytes;
  }
  void Skip(std::size_t count) { Bytes(count); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::uint64_t U64() { return Unsigned(8); }

private:
  std::uint64_t Unsigned(std::size_t width) {
    const std::string_view bytes = Bytes(width);
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  }

  std::string_view FData;
  std::size_t FPosition = 0;
  std::string FDamagedMessage;
};

} // namespace wv
