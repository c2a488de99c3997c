// Opens the bytes as a package and extracts every entry: any input must end in a result or
// in one of the reader's own errors, with a message.

#include "FuzzMessage.h"
#include "wbZIPReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wv::TwbMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    wv::TwbZIPReader reader(stream);
    for (const wv::TwbZIPFileEntry& entry : reader.Files()) {
      wv::TwbMemoryStream target;
      try {
        reader.Extract(entry, target);
      } catch (const wv::Exception& error) {
        wv::fuzz::RequireMessage(error);
      }
      reader.Exists(entry.Name);
    }
  } catch (const wv::Exception& error) {
    wv::fuzz::RequireMessage(error);
  }
  return 0;
}
