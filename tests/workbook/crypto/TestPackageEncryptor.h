#pragma once
// Encrypts a workbook package the way spreadsheet programs do, into a complete compound file,
// so tests can make encrypted workbooks of any content with any of the supported methods.
// Written straight on OpenSSL, apart from the reader's own code, so that a reading fault
// does not cancel out against the same fault here. Salts and keys are fixed patterns: the
// output is the same on every run.

#include <cstdint>
#include <string>

namespace wv::test {

struct TestAgileOptions {
  std::string HashAlgorithm = "SHA512"; // as the description names it: SHA1, SHA256, ...
  int KeyBits = 256;
  std::uint32_t SpinCount = 100000;
};

std::string EncryptAgile(const std::string& package, const std::string& password,
                         const TestAgileOptions& options = {});

// Standard encryption: AES with a 128-, 192- or 256-bit key, SHA-1.
std::string EncryptStandard(const std::string& package, const std::string& password,
                            int keyBits = 128);

} // namespace wv::test
