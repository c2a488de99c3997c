#pragma once
// The error classes of the package layer. The ZIP reader's structural failures carry no
// message (the load reports them as an unsupported or damaged file); the XML reader's carry
// the position where reading stood.

#include "Exception.h"

#include <string>

namespace wv {

// The general error of the workbook components ("Not implemented" refusals among them).
class EwbException : public Exception {
public:
  using Exception::Exception;
};

// A stream held fewer bytes than a read asked for.
class EwbStreamReadError : public Exception {
public:
  EwbStreamReadError() : Exception("Stream read error") {}
};

// A structural check of the archive failed; the message is empty except for a CRC mismatch.
class EwbPackedStreamReader : public Exception {
public:
  explicit EwbPackedStreamReader(std::string message = {}) : Exception(std::move(message)) {}
};

// An entry is packed with a method other than stored and deflated.
class EwbZIPUnsupportedCompressionMethod : public EwbException {
public:
  EwbZIPUnsupportedCompressionMethod() : EwbException(std::string()) {}
};

// A document that is not well-formed XML, or that the reader refuses.
class EwbXmlException : public Exception {
public:
  EwbXmlException(std::string message, int lineNumber, int linePosition)
      : Exception(std::move(message)), FLineNumber(lineNumber), FLinePosition(linePosition) {}
  int LineNumber() const noexcept { return FLineNumber; }
  int LinePosition() const noexcept { return FLinePosition; }

private:
  int FLineNumber;
  int FLinePosition;
};

// A document nested deeper than the reader allows. It is no damage to read past but a bound on
// the cost of hostile input, so the load fails with it instead of keeping what came before.
class EwbXmlNestingLimitException : public EwbXmlException {
public:
  using EwbXmlException::EwbXmlException;
};

// A namespace binding that the reserved prefixes forbid.
class EwbXmlArgumentException : public Exception {
public:
  using Exception::Exception;
};

} // namespace wv
