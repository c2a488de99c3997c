#include "TestPackageEncryptor.h"

#include "TestCompoundFileWriter.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace wv::test {

namespace {

constexpr std::size_t Block = 16;
constexpr std::size_t Segment = 4096;

void Require(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string("OpenSSL failed: ") + what);
}

std::string Pattern(std::size_t size, int step) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(i * step + 1);
  return bytes;
}

std::string LittleEndian(std::uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i)
    bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  return bytes;
}

std::string ZeroPadded(std::string bytes) {
  bytes.resize((bytes.size() + Block - 1) / Block * Block, '\0');
  return bytes;
}

std::string Digest(const std::string& algorithm, const std::string& data) {
  const EVP_MD* md = EVP_get_digestbyname(algorithm.c_str());
  Require(md != nullptr, "digest name");
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  Require(EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) == 1, "EVP_Digest");
  return std::string(reinterpret_cast<char*>(out), size);
}

std::string Aes(const std::string& mode, const std::string& key, const std::string& iv,
                const std::string& plain) {
  const std::string name = "AES-" + std::to_string(key.size() * 8) + "-" + mode;
  const EVP_CIPHER* cipher = EVP_get_cipherbyname(name.c_str());
  Require(cipher != nullptr, "cipher name");
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  std::string out(plain.size() + Block, '\0');
  int written = 0;
  int last = 0;
  const bool ok =
      EVP_EncryptInit_ex(
          context, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
          iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data())) == 1 &&
      EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
      EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last) ==
          1;
  EVP_CIPHER_CTX_free(context);
  Require(ok, "AES encryption");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

std::string Base64(const std::string& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// UTF-16LE of a UTF-8 text of the Basic Multilingual Plane.
std::string Utf16(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    unsigned code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (int k = 1; k < length; ++k)
      code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    bytes += LittleEndian(code, 2);
    i += length;
  }
  return bytes;
}

std::string Container(const std::string& info, const std::string& encryptedPackage) {
  return WriteCompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", encryptedPackage}})
      .Bytes;
}

} // namespace

std::string EncryptAgile(const std::string& package, const std::string& password,
                         const TestAgileOptions& options) {
  const std::string& hash = options.HashAlgorithm;
  const std::size_t keySize = static_cast<std::size_t>(options.KeyBits) / 8;
  const std::string passwordSalt = Pattern(16, 7);
  const std::string packageSalt = Pattern(16, 13);
  const std::string packageKey = Pattern(keySize, 29);

  std::string passwordHash = Digest(hash, passwordSalt + Utf16(password));
  for (std::uint32_t i = 0; i < options.SpinCount; ++i)
    passwordHash = Digest(hash, LittleEndian(i, 4) + passwordHash);
  const auto encryptUnder = [&](const char* blockKey, const std::string& plain) {
    std::string key = Digest(hash, passwordHash + std::string(blockKey, 8));
    key.resize(keySize, '\x36');
    return Aes("CBC", key, passwordSalt, ZeroPadded(plain));
  };
  const std::string verifier = Pattern(16, 3);
  const std::string verifierInput = encryptUnder("\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79", verifier);
  const std::string verifierValue =
      encryptUnder("\xD7\xAA\x0F\x6D\x30\x61\x34\x4E", Digest(hash, verifier));
  const std::string keyValue = encryptUnder("\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6", packageKey);

  std::string encrypted = LittleEndian(package.size(), 8);
  for (std::size_t at = 0, segment = 0; at < package.size(); at += Segment, ++segment) {
    std::string iv = Digest(hash, packageSalt + LittleEndian(segment, 4));
    iv.resize(Block, '\x36');
    encrypted += Aes("CBC", packageKey, iv, ZeroPadded(package.substr(at, Segment)));
  }

  const std::string hashSize = std::to_string(Digest(hash, "").size());
  const std::string common = "saltSize=\"16\" blockSize=\"16\" keyBits=\"" +
                             std::to_string(options.KeyBits) + "\" hashSize=\"" + hashSize +
                             "\" cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" "
                             "hashAlgorithm=\"" +
                             hash + "\" ";
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
      "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
      "<keyData " +
      common + "saltValue=\"" + Base64(packageSalt) +
      "\"/>"
      "<dataIntegrity encryptedHmacKey=\"\" encryptedHmacValue=\"\"/>"
      "<keyEncryptors><keyEncryptor "
      "uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
      "<p:encryptedKey spinCount=\"" +
      std::to_string(options.SpinCount) + "\" " + common + "saltValue=\"" + Base64(passwordSalt) +
      "\" encryptedVerifierHashInput=\"" + Base64(verifierInput) +
      "\" encryptedVerifierHashValue=\"" + Base64(verifierValue) + "\" encryptedKeyValue=\"" +
      Base64(keyValue) + "\"/></keyEncryptor></keyEncryptors></encryption>";
  return Container(std::string("\x04\0\x04\0\x40\0\0\0", 8) + xml, encrypted);
}

std::string EncryptStandard(const std::string& package, const std::string& password, int keyBits) {
  const std::size_t keySize = static_cast<std::size_t>(keyBits) / 8;
  const std::string salt = Pattern(16, 11);
  std::string hash = Digest("SHA1", salt + Utf16(password));
  for (std::uint32_t i = 0; i < 50000; ++i)
    hash = Digest("SHA1", LittleEndian(i, 4) + hash);
  hash = Digest("SHA1", hash + LittleEndian(0, 4));
  std::string inner(64, '\x36');
  std::string outer(64, '\x5C');
  for (std::size_t i = 0; i < hash.size(); ++i) {
    inner[i] = static_cast<char>(inner[i] ^ hash[i]);
    outer[i] = static_cast<char>(outer[i] ^ hash[i]);
  }
  const std::string key = (Digest("SHA1", inner) + Digest("SHA1", outer)).substr(0, keySize);

  const std::string verifier = Pattern(16, 5);
  const std::uint32_t algorithm = keyBits == 128 ? 0x660E : keyBits == 192 ? 0x660F : 0x6610;
  const std::string provider =
      Utf16("Microsoft Enhanced RSA and AES Cryptographic Provider") + std::string(2, '\0');
  const std::string header = LittleEndian(0x24, 4) + LittleEndian(0, 4) +
                             LittleEndian(algorithm, 4) + LittleEndian(0x8004, 4) +
                             LittleEndian(keyBits, 4) + LittleEndian(0x18, 4) + LittleEndian(0, 8) +
                             provider;
  const std::string info = LittleEndian(3, 2) + LittleEndian(2, 2) + LittleEndian(0x24, 4) +
                           LittleEndian(header.size(), 4) + header + LittleEndian(16, 4) + salt +
                           Aes("ECB", key, {}, verifier) + LittleEndian(20, 4) +
                           Aes("ECB", key, {}, ZeroPadded(Digest("SHA1", verifier)));
  return Container(info,
                   LittleEndian(package.size(), 8) + Aes("ECB", key, {}, ZeroPadded(package)));
}

} // namespace wv::test
