#include "ProgressClock.h"

#include "ModalProgress.h"

#include <QCoreApplication>
#include <algorithm>
#include <thread>

namespace wv {

TProgressClock::TProgressClock(TModalProgress& dialog, const QString& text)
    : FDialog(dialog), FText(text) {}

std::chrono::steady_clock::time_point TProgressClock::Now() {
  return std::chrono::steady_clock::now();
}

void TProgressClock::Sleep(std::chrono::milliseconds duration) {
  const auto end = Now() + duration;
  if (duration >= std::chrono::seconds(1))
    FDialog.setLabelText(
        FText + QString("\nTrendyol cere o pauza de %1 s").arg((duration.count() + 999) / 1000));
  for (auto now = Now(); now < end; now = Now()) {
    QCoreApplication::processEvents();
    if (FDialog.wasCanceled())
      throw EAbort();
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(ProgressSlice, end - now));
  }
  FDialog.setLabelText(FText);
}

} // namespace wv
