#pragma once
// The marketplace's waits as a progress dialog passes them: the real clock, a wait in short
// slices that keep the program painted and the dialog's Cancel answered (a Cancel during a
// wait ends the job at once), and a wait of a second or more said under the dialog's text.

#include "FetchProgress.h"

#include <QString>

namespace wv {

class TModalProgress;

class TProgressClock final : public TMarketplaceClock {
public:
  // `text` is what the dialog shows; it is read at each wait.
  TProgressClock(TModalProgress& dialog, const QString& text);

  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds duration) override;

private:
  TModalProgress& FDialog;
  const QString& FText;
};

} // namespace wv
