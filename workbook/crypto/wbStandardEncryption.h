#pragma once
// The standard encryption of workbook packages: a binary description, AES with a 128-, 192-
// or 256-bit key derived from the password by SHA-1 over 50,000 rounds, the package encrypted
// as a whole in ECB mode.

#include "wbPackageCipher.h"

namespace wv {

class TwbStandardEncryption : public TwbPackageCipher {
public:
  // The encryption information after its version number.
  explicit TwbStandardEncryption(std::string_view description);

  std::optional<std::string> KeyForPassword(const std::string& password) const override;

protected:
  std::string Decrypt(std::string_view data, std::uint64_t size,
                      const std::string& key) const override;

private:
  std::size_t FKeySize = 0; // bytes
  std::string FSalt;
  std::string FEncryptedVerifier;
  std::string FEncryptedVerifierHash;
};

} // namespace wv
