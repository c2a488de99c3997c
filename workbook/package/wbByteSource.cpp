#include "wbByteSource.h"

namespace wv {

void TwbByteSource::ReadToEnd() {
  char scratch[16 * 1024];
  while (Read(scratch, sizeof scratch) != 0) {
  }
}

} // namespace wv
