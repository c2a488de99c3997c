#include "wbCryptoPrimitives.h"

#include "wbErrors.h"
#include "wbUTF8.h"

#include <algorithm>
#include <limits>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace wv {

namespace {

void Check(int result, const char* operation) {
  if (result == 1)
    return;
  char reason[256] = "unknown error";
  if (const unsigned long code = ERR_get_error(); code != 0)
    ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  throw EwbOLECryptoContainerError(std::string("Decryption failed in ") + operation + ": " +
                                   reason);
}

const EVP_MD* Digest(TwbHashAlgorithm algorithm) noexcept {
  switch (algorithm) {
  case TwbHashAlgorithm::SHA1:
    return EVP_sha1();
  case TwbHashAlgorithm::SHA256:
    return EVP_sha256();
  case TwbHashAlgorithm::SHA384:
    return EVP_sha384();
  case TwbHashAlgorithm::SHA512:
    return EVP_sha512();
  }
  return nullptr;
}

const EVP_CIPHER* Cipher(TwbCipherChaining chaining, std::size_t keySize) {
  const bool cbc = chaining == TwbCipherChaining::CBC;
  switch (keySize) {
  case 16:
    return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
  case 24:
    return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
  case 32:
    return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
  }
  throw EwbOLECryptoContainerError("The workbook is encrypted with an unsupported key size (" +
                                   std::to_string(keySize * 8) + " bits)");
}

} // namespace

std::optional<TwbHashAlgorithm> HashAlgorithmByName(std::string_view name) noexcept {
  if (name == "SHA1")
    return TwbHashAlgorithm::SHA1;
  if (name == "SHA256")
    return TwbHashAlgorithm::SHA256;
  if (name == "SHA384")
    return TwbHashAlgorithm::SHA384;
  if (name == "SHA512")
    return TwbHashAlgorithm::SHA512;
  return std::nullopt;
}

std::size_t HashSize(TwbHashAlgorithm algorithm) noexcept {
  return static_cast<std::size_t>(EVP_MD_get_size(Digest(algorithm)));
}

struct TwbHasher::TContext {
  const EVP_MD* Digest;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> Context{EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free};
};

TwbHasher::TwbHasher(TwbHashAlgorithm algorithm)
    : FContext(std::make_unique<TContext>(TContext{Digest(algorithm)})) {
  if (!FContext->Context)
    Check(0, "EVP_MD_CTX_new");
}

TwbHasher::~TwbHasher() = default;

std::string TwbHasher::Hash(std::string_view first, std::string_view second) {
  EVP_MD_CTX* context = FContext->Context.get();
  Check(EVP_DigestInit_ex(context, FContext->Digest, nullptr), "EVP_DigestInit_ex");
  Check(EVP_DigestUpdate(context, first.data(), first.size()), "EVP_DigestUpdate");
  Check(EVP_DigestUpdate(context, second.data(), second.size()), "EVP_DigestUpdate");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  Check(EVP_DigestFinal_ex(context, digest, &size), "EVP_DigestFinal_ex");
  return std::string(reinterpret_cast<const char*>(digest), size);
}

struct TwbAESDecryptor::TContext {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> Context{EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free};
};

TwbAESDecryptor::TwbAESDecryptor(TwbCipherChaining chaining, std::string_view key)
    : FContext(std::make_unique<TContext>()) {
  const EVP_CIPHER* cipher = Cipher(chaining, key.size());
  EVP_CIPHER_CTX* context = FContext->Context.get();
  if (!context)
    Check(0, "EVP_CIPHER_CTX_new");
  Check(EVP_DecryptInit_ex(context, cipher, nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nullptr),
        "EVP_DecryptInit_ex");
  Check(EVP_CIPHER_CTX_set_padding(context, 0), "EVP_CIPHER_CTX_set_padding");
}

TwbAESDecryptor::~TwbAESDecryptor() = default;

std::string TwbAESDecryptor::Decrypt(std::string_view data, std::string_view iv) {
  if (data.size() % BlockSize != 0)
    throw EwbOLECryptoContainerError("The encrypted data is not a whole number of blocks");
  EVP_CIPHER_CTX* context = FContext->Context.get();
  const std::size_t ivSize = static_cast<std::size_t>(EVP_CIPHER_CTX_get_iv_length(context));
  if (iv.size() < ivSize)
    throw EwbOLECryptoContainerError("The initialisation vector is too short");
  Check(EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr,
                           ivSize ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr),
        "EVP_DecryptInit_ex");
  std::string plain(data.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  // EVP takes int lengths: large packages go through in pieces.
  constexpr std::size_t Piece = std::size_t{1} << 30;
  std::size_t done = 0;
  while (done < data.size()) {
    const int count = static_cast<int>(std::min(Piece, data.size() - done));
    int written = 0;
    Check(EVP_DecryptUpdate(context, out + done, &written, in + done, count), "EVP_DecryptUpdate");
    done += static_cast<std::size_t>(written);
  }
  int written = 0;
  Check(EVP_DecryptFinal_ex(context, out + done, &written), "EVP_DecryptFinal_ex");
  return plain;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                          &EVP_ENCODE_CTX_free);
  if (!context)
    Check(0, "EVP_ENCODE_CTX_new");
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return std::nullopt;
  // Decoding never yields more bytes than three quarters of the text, plus a block.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  EVP_DecodeInit(context.get());
  int written = 0;
  if (EVP_DecodeUpdate(context.get(), out, &written,
                       reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0)
    return std::nullopt;
  int last = 0;
  if (EVP_DecodeFinal(context.get(), out + written, &last) != 1)
    return std::nullopt;
  bytes.resize(static_cast<std::size_t>(written + last));
  return bytes;
}

std::string PasswordBytes(std::string_view utf8Password) {
  std::string bytes;
  bytes.reserve(utf8Password.size() * 2);
  const auto appendUnit = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8 & 0xFF));
  };
  for (std::size_t i = 0; i < utf8Password.size();) {
    char32_t code = DecodeUtf8(utf8Password, i);
    if (code == Utf8Invalid) {
      code = 0xFFFD;
      ++i;
    }
    if (code >= 0x10000) {
      appendUnit(0xD800 + ((code - 0x10000) >> 10));
      appendUnit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      appendUnit(code);
    }
  }
  return bytes;
}

std::string LittleEndian32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

} // namespace wv
