#include "FetchProgress.h"

#include <thread>

namespace wv {

std::chrono::steady_clock::time_point TSystemClock::Now() {
  return std::chrono::steady_clock::now();
}

void TSystemClock::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

} // namespace wv
