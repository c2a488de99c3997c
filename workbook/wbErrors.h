#pragma once
// Every error the engine raises, in one place. Each carries the message that says what failed
// and where: the ZIP reader's name the part (or the archive's directory) and the cause, in the
// user's words, as a damaged download is what the user meets them for; the XML reader's carry
// the position where reading stood.

#include "Exception.h"

#include <string>
#include <string_view>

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

// "Fisierul este deteriorat: " and where: the lead of every message about a damaged file.
inline std::string DamagedFileText(std::string_view where) {
  return "Fisierul este deteriorat: " + std::string(where);
}

// A check of the archive or of an entry's data failed: "Fisierul este deteriorat: <part>
// (<cause>)", the part being the entry's name or the archive's directory.
class EwbDamagedPackage : public Exception {
public:
  EwbDamagedPackage(std::string_view part, std::string_view cause)
      : Exception(DamagedFileText(part) + " (" + std::string(cause) + ")") {}
};

// An entry is packed with a method other than stored and deflated.
class EwbZIPUnsupportedCompressionMethod : public EwbException {
public:
  EwbZIPUnsupportedCompressionMethod(std::string_view part, int method)
      : EwbException("Fisierul nu poate fi citit: " + std::string(part) + " (metoda de compresie " +
                     std::to_string(method) + " nu este cunoscuta)") {}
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

// An encrypted workbook: a damaged container, an encryption this reader does not support, or
// a password that does not open the workbook. The message says which.
class EwbOLECryptoContainerError : public EwbException {
public:
  using EwbException::EwbException;
};

inline constexpr const char* EncryptionInfoDamagedMessage = "The encryption information is damaged";
inline constexpr const char* PackageCutShortMessage = "The encrypted package is cut short";

[[noreturn]] inline void RaiseUnsupportedEncryption(const std::string& what) {
  throw EwbOLECryptoContainerError("The workbook is encrypted with an unsupported method (" + what +
                                   ")");
}

// A sheet asked for as a kind it is not.
class EInvalidCast : public Exception {
public:
  using Exception::Exception;
};

// A list refused an entry or had no entry asked for ("Duplicates not allowed", "Item not
// found"); raised as it is, never through the reader's message report.
class EListError : public Exception {
public:
  using Exception::Exception;
};

// A report of the .xlsx reader that ends the load.
class EwbReaderError : public EwbException {
public:
  using EwbException::EwbException;
};

// A formula text that does not parse, or a shared formula without its master.
class EwbFormulaError : public Exception {
public:
  using Exception::Exception;
};

} // namespace wv
