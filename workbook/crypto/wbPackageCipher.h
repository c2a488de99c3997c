#pragma once
// One encryption method of a workbook package, as its "EncryptionInfo" stream describes it:
// it tells whether a password opens the package and decrypts the "EncryptedPackage" stream
// with the key that password gives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

class TwbPackageCipher {
public:
  virtual ~TwbPackageCipher() = default;

  // The package key the password gives; nullopt when the password's verifier does not match,
  // so nothing is decrypted with a wrong key.
  virtual std::optional<std::string> KeyForPassword(const std::string& password) const = 0;
  // The package: the stream's 8-byte size, then the encrypted data.
  std::string DecryptPackage(std::string_view encryptedPackage, const std::string& key) const;

  // The method the stream describes; EwbOLECryptoContainerError for one that is damaged or
  // not supported.
  static std::unique_ptr<TwbPackageCipher> Create(std::string_view encryptionInfo);

protected:
  // Decrypts at least size bytes of data (which holds them, padded to whole blocks).
  virtual std::string Decrypt(std::string_view data, std::uint64_t size,
                              const std::string& key) const = 0;
};

} // namespace wv
