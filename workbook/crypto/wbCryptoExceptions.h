#pragma once
// The error of encrypted workbooks: a damaged container, an encryption this reader does not
// support, or a password that does not open the workbook. The message says which.

#include "wbExceptions.h"

#include <string>

namespace wv {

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

} // namespace wv
