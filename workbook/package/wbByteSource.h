#pragma once
// A forward-only supply of bytes handed out in pieces, for inputs too large to hold whole:
// a packed part is inflated as its reader asks for more.

#include <cstddef>

namespace wv {

class TwbByteSource {
public:
  TwbByteSource() = default;
  TwbByteSource(const TwbByteSource&) = delete;
  TwbByteSource& operator=(const TwbByteSource&) = delete;
  virtual ~TwbByteSource() = default;

  // Writes up to count (at least 1) of the next bytes to buffer and returns how many; 0 only
  // at the end. A damaged input raises, at the latest on the call that finds the end.
  virtual std::size_t Read(char* buffer, std::size_t count) = 0;
  // How much of the input has been consumed, 0 to 100.
  virtual int Progress() const noexcept = 0;

  // Reads what is left, so that damage past where a reader stopped still shows.
  void ReadToEnd();
};

} // namespace wv
