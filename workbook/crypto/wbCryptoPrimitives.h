#pragma once
// The few cryptographic operations that workbook decryption needs, over OpenSSL's EVP
// interface: hashing, AES decryption without padding, Base64 and the password's byte form.
// Every OpenSSL failure becomes EwbOLECryptoContainerError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

enum class TwbHashAlgorithm { SHA1, SHA256, SHA384, SHA512 };

// By the names the encryption information uses ("SHA1", "SHA512", ...).
std::optional<TwbHashAlgorithm> HashAlgorithmByName(std::string_view name) noexcept;
std::size_t HashSize(TwbHashAlgorithm algorithm) noexcept;

// One digest context, reused for the many hashes of a key derivation.
class TwbHasher {
public:
  explicit TwbHasher(TwbHashAlgorithm algorithm);
  ~TwbHasher();
  TwbHasher(const TwbHasher&) = delete;
  TwbHasher& operator=(const TwbHasher&) = delete;

  std::string Hash(std::string_view first, std::string_view second = {});

private:
  struct TContext;
  std::unique_ptr<TContext> FContext;
};

enum class TwbCipherChaining { CBC, ECB };

// AES decryption of whole blocks with one key; the IV is given per call (ignored for ECB).
class TwbAESDecryptor {
public:
  TwbAESDecryptor(TwbCipherChaining chaining, std::string_view key);
  ~TwbAESDecryptor();
  TwbAESDecryptor(const TwbAESDecryptor&) = delete;
  TwbAESDecryptor& operator=(const TwbAESDecryptor&) = delete;

  static constexpr std::size_t BlockSize = 16;
  // The data's size must be a multiple of the block size.
  std::string Decrypt(std::string_view data, std::string_view iv = {});

private:
  struct TContext;
  std::unique_ptr<TContext> FContext;
};

// Base64 text (line breaks allowed) to bytes; nullopt when it is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

// The password as the key derivations take it: UTF-16 little-endian, without terminator.
std::string PasswordBytes(std::string_view utf8Password);

// The bytes of a 32-bit number, little-endian.
std::string LittleEndian32(std::uint32_t value);

} // namespace wv
