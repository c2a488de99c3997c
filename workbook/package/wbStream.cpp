#include "wbStream.h"

#include "wbExceptions.h"

#include <cstring>

namespace wv {

std::size_t TwbMemoryStream::Read(void* buffer, std::size_t count) noexcept {
  const std::string_view rest = Remaining();
  const std::size_t n = count < rest.size() ? count : rest.size();
  if (n > 0)
    std::memcpy(buffer, rest.data(), n);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

void TwbMemoryStream::ReadBuffer(void* buffer, std::size_t count) {
  if (Read(buffer, count) != count)
    throw EwbStreamReadError();
}

void TwbMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0)
    return;
  if (FPosition < 0)
    throw EwbException("Stream write error");
  const auto position = static_cast<std::size_t>(FPosition);
  if (position == FBytes.size()) {
    FBytes.append(static_cast<const char*>(buffer), count);
  } else {
    if (position + count > FBytes.size())
      FBytes.resize(position + count);
    std::memcpy(FBytes.data() + position, buffer, count);
  }
  FPosition += static_cast<std::int64_t>(count);
}

void TwbMemoryStream::Clear() noexcept {
  FBytes.clear();
  FPosition = 0;
}

std::string_view TwbMemoryStream::Remaining() const noexcept {
  if (FPosition < 0 || FPosition >= Size())
    return {};
  return std::string_view(FBytes).substr(static_cast<std::size_t>(FPosition));
}

} // namespace wv
