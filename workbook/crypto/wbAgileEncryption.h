#pragma once
// The agile encryption of workbook packages: an XML description, AES in CBC mode with a
// random package key, itself encrypted under a key derived from the password by repeated
// hashing (SHA-1 to SHA-512); the package encrypted in 4096-byte segments, each with an IV of
// its own.

#include "wbCryptoPrimitives.h"
#include "wbPackageCipher.h"

namespace wv {

class TwbAgileEncryption : public TwbPackageCipher {
public:
  // What a key is used with: the attributes that the package key and the password key share.
  struct TKeyParameters {
    TwbHashAlgorithm HashAlgorithm = TwbHashAlgorithm::SHA1;
    std::size_t HashSize = 0;
    std::size_t KeySize = 0; // bytes
    std::string Salt;
  };

  // The encryption information after its version number: 4 reserved bytes and the XML.
  explicit TwbAgileEncryption(std::string_view description);

  std::optional<std::string> KeyForPassword(const std::string& password) const override;

protected:
  std::string Decrypt(std::string_view data, std::uint64_t size,
                      const std::string& key) const override;

private:
  void ReadDescription(std::string_view xml);

  TKeyParameters FPackageKey;
  TKeyParameters FPasswordKey;
  std::uint32_t FSpinCount = 0;
  std::string FEncryptedVerifierHashInput;
  std::string FEncryptedVerifierHashValue;
  std::string FEncryptedKeyValue;
};

} // namespace wv
