#include "wbEncryptedPackage.h"

#include "wbCompoundFile.h"
#include "wbErrors.h"

namespace wv {

namespace {

constexpr std::string_view EncryptionInfoName = "EncryptionInfo";
constexpr std::string_view EncryptedPackageName = "EncryptedPackage";

std::string ReadNamedStream(const TwbCompoundFile& file, std::string_view name) {
  const TwbCompoundFileEntry* entry = file.FindStream(name);
  if (!entry)
    throw EwbOLECryptoContainerError("The encrypted workbook has no \"" + std::string(name) +
                                     "\" stream");
  return file.ReadStream(*entry);
}

} // namespace

bool IsEncryptedPackage(TwbMemoryStream& stream) noexcept {
  const std::string_view bytes = stream.Bytes();
  if (!TwbCompoundFile::HasSignature(bytes))
    return false;
  try {
    const TwbCompoundFile file(bytes);
    return file.FindStream(EncryptionInfoName) && file.FindStream(EncryptedPackageName);
  } catch (const std::exception&) {
    return false;
  }
}

TwbEncryptedPackage::TwbEncryptedPackage(std::string_view bytes) {
  const TwbCompoundFile file(bytes);
  FCipher = TwbPackageCipher::Create(ReadNamedStream(file, EncryptionInfoName));
  FEncryptedPackage = ReadNamedStream(file, EncryptedPackageName);
}

std::unique_ptr<TwbMemoryStream>
TwbEncryptedPackage::TryDecrypt(const std::string& password) const {
  const std::optional<std::string> key = FCipher->KeyForPassword(password);
  if (!key)
    return nullptr;
  return std::make_unique<TwbMemoryStream>(FCipher->DecryptPackage(FEncryptedPackage, *key));
}

std::unique_ptr<TwbMemoryStream> DecryptPackage(TwbMemoryStream& stream,
                                                const std::string& password) {
  std::unique_ptr<TwbMemoryStream> package =
      TwbEncryptedPackage(stream.Bytes()).TryDecrypt(password);
  if (!package)
    throw EwbOLECryptoContainerError(WrongPasswordMessage);
  return package;
}

std::unique_ptr<TwbMemoryStream> DecryptPackageInPasswordOrder(TwbMemoryStream& stream,
                                                               const std::string& password,
                                                               const TwbPasswordEvent& onPassword) {
  const TwbEncryptedPackage encrypted(stream.Bytes());
  if (!password.empty())
    if (std::unique_ptr<TwbMemoryStream> package = encrypted.TryDecrypt(password))
      return package;
  if (std::unique_ptr<TwbMemoryStream> package = encrypted.TryDecrypt(DefaultPassword))
    return package;
  const std::optional<std::string> asked = onPassword ? onPassword() : std::nullopt;
  if (!asked || asked->empty())
    throw EwbOLECryptoContainerError(PasswordRequiredMessage);
  if (std::unique_ptr<TwbMemoryStream> package = encrypted.TryDecrypt(*asked))
    return package;
  throw EwbOLECryptoContainerError(WrongPasswordMessage);
}

} // namespace wv
