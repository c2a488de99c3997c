#pragma once
// Failures are exceptions carrying a message text. Every named error of the program
// derives from Exception; EAbort is the silent one that no box shows.

#include <exception>
#include <string>

namespace wv {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// Ends an operation without a message.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

// A text that does not hold the value asked for (a date, a number).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// The message the user is shown for an exception: the innermost one's when exceptions
// are nested (std::throw_with_nested).
std::string InnermostMessage(const std::exception& error);

// The text of the standard error box: the message, followed by "." when the code of its
// last character is greater than that of ".".
std::string ErrorBoxText(const std::string& message);

} // namespace wv
