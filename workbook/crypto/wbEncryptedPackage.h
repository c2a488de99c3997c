#pragma once
// Encrypted workbooks: a compound file holding an "EncryptionInfo" stream (how the package is
// encrypted) and an "EncryptedPackage" stream (the workbook's ZIP package, encrypted). Here
// such a file is recognised and turned back into the package the workbook reader reads.

#include "wbPackageCipher.h"
#include "wbStream.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

// The password spreadsheet programs encrypt with when the user gave none.
inline constexpr const char* DefaultPassword = "VelvetSweatshop";

inline constexpr const char* WrongPasswordMessage = "The password you supplied is not correct.";
inline constexpr const char* PasswordRequiredMessage =
    "The workbook is protected by a password and cannot be read without it.";

// Builds without a cryptographic library (WV_NO_DECRYPTION) recognise encrypted workbooks
// but refuse them with this message.
#ifdef WV_NO_DECRYPTION
inline constexpr bool DecryptionAvailable = false;
#else
inline constexpr bool DecryptionAvailable = true;
#endif
inline constexpr const char* DecryptionUnavailableMessage =
    "Encrypted workbooks cannot be opened by this build of the program";

// Whether the stream is a compound file holding both streams of an encrypted workbook. Never
// raises; the stream's position is left as it was.
bool IsEncryptedPackage(TwbMemoryStream& stream) noexcept;

// An encrypted workbook, its container and encryption information read and checked; the
// bytes are copied, so the source may go.
class TwbEncryptedPackage {
public:
  explicit TwbEncryptedPackage(std::string_view bytes);

  // The decrypted package, positioned at its start; nullptr when the password is not the
  // workbook's.
  std::unique_ptr<TwbMemoryStream> TryDecrypt(const std::string& password) const;

private:
  std::unique_ptr<TwbPackageCipher> FCipher;
  std::string FEncryptedPackage;
};

// The decrypted package of the encrypted workbook in the stream (its position is left as it
// was). A wrong password raises EwbOLECryptoContainerError with WrongPasswordMessage; a
// damaged container or an encryption that is not supported raises it with a message that
// says so.
std::unique_ptr<TwbMemoryStream> DecryptPackage(TwbMemoryStream& stream,
                                                const std::string& password);

// Asks the user for a password; nullopt (or an empty text) when none is given.
using TwbPasswordEvent = std::function<std::optional<std::string>()>;

// Decrypts with the passwords in the order a load tries them: the spreadsheet's password when
// it is not empty, then DefaultPassword, then one password from the event (which may be
// empty). When the event gives none, the load fails with PasswordRequiredMessage rather than
// ending without a word; a wrong password from it fails with WrongPasswordMessage.
std::unique_ptr<TwbMemoryStream> DecryptPackageInPasswordOrder(TwbMemoryStream& stream,
                                                               const std::string& password,
                                                               const TwbPasswordEvent& onPassword);

} // namespace wv
