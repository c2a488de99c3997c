#include "Exception.h"

namespace wv {

std::string InnermostMessage(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    return InnermostMessage(inner);
  } catch (...) {
  }
  return error.what();
}

std::string ErrorBoxText(const std::string& message) {
  if (message.empty())
    return message;
  // A character beyond ASCII ends in a UTF-8 byte of 0x80 or more, and its code is
  // greater than that of "." too, so the last byte decides.
  const auto last = static_cast<unsigned char>(message.back());
  if (last > '.')
    return message + ".";
  return message;
}

} // namespace wv
