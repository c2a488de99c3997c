// Reads the bytes as an encrypted workbook: every stream of the compound file, then the
// encryption information and the package stream. Any input must end in a result or in the
// reader's own error, with a message. No password is tried: a key derivation costs up to millions
// of hashes by design, which would leave the fuzzer nothing else to do.

#include "FuzzMessage.h"
#include "wbCompoundFile.h"
#include "wbEncryptedPackage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  wv::TwbMemoryStream stream{std::string(bytes)};
  wv::IsEncryptedPackage(stream);
  try {
    const wv::TwbCompoundFile file(bytes);
    for (const wv::TwbCompoundFileEntry& entry : file.Entries()) {
      if (entry.Type != wv::TwbCompoundFileEntry::TypeStream)
        continue;
      try {
        file.ReadStream(entry);
      } catch (const wv::Exception& error) {
        wv::fuzz::RequireMessage(error);
      }
    }
    const wv::TwbEncryptedPackage package(bytes);
  } catch (const wv::Exception& error) {
    wv::fuzz::RequireMessage(error);
  }
  return 0;
}
