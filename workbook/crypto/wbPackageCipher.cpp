#include "wbPackageCipher.h"

#include "wbByteReader.h"
#include "wbEncryptedPackage.h"

#ifndef WV_NO_DECRYPTION
#include "wbAgileEncryption.h"
#include "wbStandardEncryption.h"
#endif

namespace wv {

std::string TwbPackageCipher::DecryptPackage(std::string_view encryptedPackage,
                                             const std::string& key) const {
  TwbByteReader reader(encryptedPackage, PackageCutShortMessage);
  const std::uint64_t size = reader.U64();
  const std::string_view data = encryptedPackage.substr(reader.Position());
  // The size is a claim: the data must hold it before anything is allocated for it.
  if (size > data.size())
    throw EwbOLECryptoContainerError(PackageCutShortMessage);
  std::string package = Decrypt(data, size, key);
  package.resize(size);
  return package;
}

std::unique_ptr<TwbPackageCipher> TwbPackageCipher::Create(std::string_view encryptionInfo) {
#ifdef WV_NO_DECRYPTION
  (void)encryptionInfo;
  throw EwbOLECryptoContainerError(DecryptionUnavailableMessage);
#else
  TwbByteReader reader(encryptionInfo, "The encryption information is cut short");
  const std::uint16_t major = reader.U16();
  const std::uint16_t minor = reader.U16();
  if (major == 4 && minor == 4)
    return std::make_unique<TwbAgileEncryption>(encryptionInfo.substr(reader.Position()));
  if (major >= 2 && major <= 4 && minor == 2)
    return std::make_unique<TwbStandardEncryption>(encryptionInfo.substr(reader.Position()));
  throw EwbOLECryptoContainerError(
      "The workbook is encrypted with an unsupported method (version " + std::to_string(major) +
      "." + std::to_string(minor) + ")");
#endif
}

} // namespace wv
