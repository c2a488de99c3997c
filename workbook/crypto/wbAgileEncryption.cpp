#include "wbAgileEncryption.h"

#include "wbByteReader.h"
#include "wbErrors.h"
#include "wbXMLReader.h"

#include <charconv>

namespace wv {

namespace {

constexpr std::string_view PasswordKeyNamespace =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
// The format allows no more rounds than this; more would only serve to stall the reader.
constexpr std::uint32_t MaxSpinCount = 10'000'000;
constexpr std::size_t BlockSize = TwbAESDecryptor::BlockSize;
constexpr std::size_t SegmentSize = 4096;
constexpr char PadByte = 0x36;

// The block keys that turn the one password hash into three keys: those of the verifier
// input and of its hash, and the one that encrypts the package key.
constexpr std::string_view VerifierInputBlock{"\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79", 8};
constexpr std::string_view VerifierValueBlock{"\xD7\xAA\x0F\x6D\x30\x61\x34\x4E", 8};
constexpr std::string_view KeyValueBlock{"\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6", 8};

[[noreturn]] void Damaged() {
  throw EwbOLECryptoContainerError(EncryptionInfoDamagedMessage);
}

// Cut to the size, or filled up with 0x36 bytes.
std::string Fit(std::string bytes, std::size_t size) {
  bytes.resize(size, PadByte);
  return bytes;
}

std::uint32_t Number(const TwbXmlReader& reader, std::string_view name) {
  const std::string_view text = reader.GetAttribute(name);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    Damaged();
  return value;
}

std::string Base64(const TwbXmlReader& reader, std::string_view name) {
  std::optional<std::string> bytes = DecodeBase64(reader.GetAttribute(name));
  if (!bytes || bytes->empty())
    Damaged();
  return std::move(*bytes);
}

TwbAgileEncryption::TKeyParameters ReadKeyParameters(const TwbXmlReader& reader) {
  if (reader.GetAttribute("cipherAlgorithm") != "AES")
    RaiseUnsupportedEncryption("cipher " + std::string(reader.GetAttribute("cipherAlgorithm")));
  if (reader.GetAttribute("cipherChaining") != "ChainingModeCBC")
    RaiseUnsupportedEncryption("chaining " + std::string(reader.GetAttribute("cipherChaining")));
  const std::optional<TwbHashAlgorithm> hash =
      HashAlgorithmByName(reader.GetAttribute("hashAlgorithm"));
  if (!hash)
    RaiseUnsupportedEncryption("hash " + std::string(reader.GetAttribute("hashAlgorithm")));
  TwbAgileEncryption::TKeyParameters key;
  key.HashAlgorithm = *hash;
  key.HashSize = HashSize(*hash);
  const std::uint32_t keyBits = Number(reader, "keyBits");
  if (keyBits != 128 && keyBits != 192 && keyBits != 256)
    RaiseUnsupportedEncryption("key size " + std::to_string(keyBits));
  key.KeySize = keyBits / 8;
  if (Number(reader, "blockSize") != BlockSize || Number(reader, "hashSize") != key.HashSize)
    Damaged();
  key.Salt = Base64(reader, "saltValue");
  return key;
}

} // namespace

TwbAgileEncryption::TwbAgileEncryption(std::string_view description) {
  TwbByteReader reader(description, EncryptionInfoDamagedMessage);
  reader.Skip(4); // reserved
  try {
    ReadDescription(description.substr(reader.Position()));
  } catch (const EwbXmlException& error) {
    throw EwbOLECryptoContainerError(std::string(EncryptionInfoDamagedMessage) + ": " +
                                     error.Message());
  }
}

void TwbAgileEncryption::ReadDescription(std::string_view xml) {
  TwbMemoryStream stream{std::string(xml)};
  TwbXmlReader reader(stream);
  bool packageKey = false;
  bool passwordKey = false;
  while (reader.Read()) {
    if (reader.NodeType() != TwbXmlNodeType::Element)
      continue;
    if (reader.LocalName() == "keyData" && !packageKey) {
      FPackageKey = ReadKeyParameters(reader);
      packageKey = true;
    } else if (reader.LocalName() == "encryptedKey" &&
               reader.NamespaceURI() == PasswordKeyNamespace && !passwordKey) {
      FPasswordKey = ReadKeyParameters(reader);
      FSpinCount = Number(reader, "spinCount");
      if (FSpinCount > MaxSpinCount)
        Damaged();
      FEncryptedVerifierHashInput = Base64(reader, "encryptedVerifierHashInput");
      FEncryptedVerifierHashValue = Base64(reader, "encryptedVerifierHashValue");
      FEncryptedKeyValue = Base64(reader, "encryptedKeyValue");
      passwordKey = true;
    }
  }
  if (!packageKey)
    Damaged();
  if (!passwordKey)
    RaiseUnsupportedEncryption("no password key");
  for (const std::string* encrypted :
       {&FEncryptedVerifierHashInput, &FEncryptedVerifierHashValue, &FEncryptedKeyValue})
    if (encrypted->size() % BlockSize != 0)
      Damaged();
  if (FEncryptedVerifierHashInput.size() < FPasswordKey.Salt.size() ||
      FEncryptedVerifierHashValue.size() < FPasswordKey.HashSize ||
      FEncryptedKeyValue.size() < FPackageKey.KeySize)
    Damaged();
}

std::optional<std::string> TwbAgileEncryption::KeyForPassword(const std::string& password) const {
  TwbHasher hasher(FPasswordKey.HashAlgorithm);
  std::string hash = hasher.Hash(FPasswordKey.Salt, PasswordBytes(password));
  for (std::uint32_t i = 0; i < FSpinCount; ++i)
    hash = hasher.Hash(LittleEndian32(i), hash);
  const std::string iv = Fit(FPasswordKey.Salt, BlockSize);
  const auto decrypt = [&](std::string_view block, const std::string& data) {
    return TwbAESDecryptor(TwbCipherChaining::CBC,
                           Fit(hasher.Hash(hash, block), FPasswordKey.KeySize))
        .Decrypt(data, iv);
  };
  const std::string verifier =
      decrypt(VerifierInputBlock, FEncryptedVerifierHashInput).substr(0, FPasswordKey.Salt.size());
  const std::string verifierHash =
      decrypt(VerifierValueBlock, FEncryptedVerifierHashValue).substr(0, FPasswordKey.HashSize);
  if (hasher.Hash(verifier) != verifierHash)
    return std::nullopt;
  return decrypt(KeyValueBlock, FEncryptedKeyValue).substr(0, FPackageKey.KeySize);
}

std::string TwbAgileEncryption::Decrypt(std::string_view data, std::uint64_t size,
                                        const std::string& key) const {
  const std::uint64_t padded = (size + BlockSize - 1) / BlockSize * BlockSize;
  if (padded > data.size())
    throw EwbOLECryptoContainerError(PackageCutShortMessage);
  TwbHasher hasher(FPackageKey.HashAlgorithm);
  TwbAESDecryptor aes(TwbCipherChaining::CBC, key);
  std::string package;
  package.reserve(padded);
  for (std::uint64_t at = 0, segment = 0; at < padded; at += SegmentSize, ++segment) {
    const std::string iv =
        Fit(hasher.Hash(FPackageKey.Salt, LittleEndian32(static_cast<std::uint32_t>(segment))),
            BlockSize);
    package += aes.Decrypt(data.substr(at, std::min<std::uint64_t>(SegmentSize, padded - at)), iv);
  }
  return package;
}

} // namespace wv
