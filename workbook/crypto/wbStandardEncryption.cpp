#include "wbStandardEncryption.h"

#include "wbByteReader.h"
#include "wbCryptoPrimitives.h"

namespace wv {

namespace {

constexpr std::uint32_t FlagCryptoAPI = 0x04;
constexpr std::uint32_t FlagExternal = 0x10;
constexpr std::uint32_t FlagAES = 0x20;
constexpr std::uint32_t AlgorithmAES128 = 0x660E;
constexpr std::uint32_t AlgorithmAES192 = 0x660F;
constexpr std::uint32_t AlgorithmAES256 = 0x6610;
constexpr std::uint32_t HashSHA1 = 0x8004;
constexpr std::size_t SaltSize = 16;
constexpr std::size_t VerifierSize = 16;
constexpr std::size_t SHA1Size = 20;
constexpr std::size_t EncryptedVerifierHashSize = 32; // the SHA-1 hash padded to AES blocks
constexpr std::uint32_t SpinCount = 50000;
constexpr std::size_t HashBufferSize = 64;

std::size_t KeySizeOf(std::uint32_t algorithm) {
  switch (algorithm) {
  case 0: // with the AES flag set, no algorithm means AES-128
  case AlgorithmAES128:
    return 16;
  case AlgorithmAES192:
    return 24;
  case AlgorithmAES256:
    return 32;
  }
  RaiseUnsupportedEncryption("cipher algorithm " + std::to_string(algorithm));
}

} // namespace

TwbStandardEncryption::TwbStandardEncryption(std::string_view description) {
  const std::string damaged = EncryptionInfoDamagedMessage;
  TwbByteReader reader(description, damaged);
  const std::uint32_t flags = reader.U32();
  const std::uint32_t headerSize = reader.U32();
  TwbByteReader header(reader.Bytes(headerSize), damaged);
  header.Skip(4 + 4); // the flags again, the extra size
  const std::uint32_t algorithm = header.U32();
  const std::uint32_t hashAlgorithm = header.U32();
  const std::uint32_t keyBits = header.U32();
  if (flags & FlagExternal)
    RaiseUnsupportedEncryption("extensible encryption");
  if (!(flags & FlagCryptoAPI) || !(flags & FlagAES))
    RaiseUnsupportedEncryption("not AES");
  if (hashAlgorithm != 0 && hashAlgorithm != HashSHA1)
    RaiseUnsupportedEncryption("hash algorithm " + std::to_string(hashAlgorithm));
  FKeySize = KeySizeOf(algorithm);
  if (keyBits != 0 && keyBits != FKeySize * 8)
    throw EwbOLECryptoContainerError(damaged);

  if (reader.U32() != SaltSize)
    throw EwbOLECryptoContainerError(damaged);
  FSalt = reader.Bytes(SaltSize);
  FEncryptedVerifier = reader.Bytes(VerifierSize);
  if (reader.U32() != SHA1Size)
    throw EwbOLECryptoContainerError(damaged);
  FEncryptedVerifierHash = reader.Bytes(EncryptedVerifierHashSize);
}

std::optional<std::string>
TwbStandardEncryption::KeyForPassword(const std::string& password) const {
  TwbHasher sha1(TwbHashAlgorithm::SHA1);
  std::string hash = sha1.Hash(FSalt, PasswordBytes(password));
  for (std::uint32_t i = 0; i < SpinCount; ++i)
    hash = sha1.Hash(LittleEndian32(i), hash);
  hash = sha1.Hash(hash, LittleEndian32(0)); // block 0: the whole package is one block
  // The key is taken from two hashes of the final hash XORed into 0x36 and 0x5C fills.
  std::string inner(HashBufferSize, '\x36');
  std::string outer(HashBufferSize, '\x5C');
  for (std::size_t i = 0; i < hash.size(); ++i) {
    inner[i] = static_cast<char>(inner[i] ^ hash[i]);
    outer[i] = static_cast<char>(outer[i] ^ hash[i]);
  }
  const std::string key = (sha1.Hash(inner) + sha1.Hash(outer)).substr(0, FKeySize);

  TwbAESDecryptor aes(TwbCipherChaining::ECB, key);
  const std::string verifier = aes.Decrypt(FEncryptedVerifier);
  const std::string verifierHash = aes.Decrypt(FEncryptedVerifierHash).substr(0, SHA1Size);
  if (sha1.Hash(verifier) != verifierHash)
    return std::nullopt;
  return key;
}

std::string TwbStandardEncryption::Decrypt(std::string_view data, std::uint64_t size,
                                           const std::string& key) const {
  const std::uint64_t blocks = (size + TwbAESDecryptor::BlockSize - 1) / TwbAESDecryptor::BlockSize;
  if (blocks * TwbAESDecryptor::BlockSize > data.size())
    throw EwbOLECryptoContainerError(PackageCutShortMessage);
  return TwbAESDecryptor(TwbCipherChaining::ECB, key)
      .Decrypt(data.substr(0, blocks * TwbAESDecryptor::BlockSize));
}

} // namespace wv
