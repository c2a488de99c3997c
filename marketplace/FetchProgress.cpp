#include "FetchProgress.h"

#include <thread>

namespace wv {

std::chrono::steady_clock::time_point TSystemClock::Now() {
  return std::chrono::steady_clock::now();
}

void TSystemClock::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

std::string FetchStageText(const TSettlementProgress& progress) {
  const std::string count =
      std::to_string(progress.Window) + " din " + std::to_string(progress.Windows);
  switch (progress.Stage) {
  case TFetchStage::Days:
    break;
  case TFetchStage::PaymentOrders:
    return "Ordinul de plata " + count;
  case TFetchStage::UnpaidDays:
    return "Liniile inca neplatite, fereastra " + count;
  }
  return "Fereastra " + count;
}

} // namespace wv
