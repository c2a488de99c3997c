#pragma once
// The bytes of one archive entry, unpacked as they are asked for: copied (method 0) or
// inflated (method 8) straight from the archive's memory. The entry's declared size bounds
// the output, so a crafted entry cannot make the reader produce more than it announced, and
// its CRC-32 (when not 0) is checked once the data ends.

#include "wbByteSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace wv {

class TwbZIPEntrySource final : public TwbByteSource {
public:
  // Over the entry's packed bytes, which the caller keeps alive; name is the entry's name as
  // stored, for the messages about its data. Methods other than 0 and 8 are refused here.
  TwbZIPEntrySource(std::string_view packed, std::uint16_t method, std::int64_t declaredSize,
                    std::uint32_t crc, std::string name);
  ~TwbZIPEntrySource() override;

  std::size_t Read(char* buffer, std::size_t count) override;
  int Progress() const noexcept override;

private:
  class TwbInflater;

  std::size_t Unpack(char* buffer, std::size_t count, bool& ended);
  void Account(const char* data, std::size_t count);
  void Finish();
  // Fails with the entry's name and the cause.
  [[noreturn]] void Damaged(std::string_view cause) const;

  std::string_view FPacked;
  std::size_t FPackedRead = 0; // stored data only; the inflater counts its own
  std::unique_ptr<TwbInflater> FInflater;
  std::int64_t FLeft; // bytes the declared size still allows
  std::uint32_t FExpectedCRC;
  std::uint32_t FCRC = 0;
  std::string FName;
  bool FEnded = false;
};

} // namespace wv
