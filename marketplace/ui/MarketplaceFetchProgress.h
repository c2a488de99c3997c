#pragma once
// The import window while "Preluare din Trendyol" runs: a modal progress dialog showing the
// window of days, the page and the lines received so far, whose Cancel ends the fetch before
// anything is sent. The fetch runs on the window's thread; the waits the marketplace asks
// for (up to two minutes) pass by the dialog's clock (TProgressClock).

#include "MarketplaceFetch.h"
#include "ModalProgress.h"
#include "ProgressClock.h"

#include <QString>
#include <functional>

namespace wv {

class TMarketplaceFetchProgress final : public TMarketplaceFetchWindow {
public:
  // `startDate` reads the window's start-date box.
  TMarketplaceFetchProgress(QWidget* parent, std::function<TCalendarDay()> startDate);

  TCalendarDay StartDate() const override;
  bool ShowProgress(const TSettlementProgress& progress) override;
  void ShowStoring(std::int64_t lines) override;
  void ShowStored() override;

  // The clock the fetch waits by, under this dialog.
  TMarketplaceClock& Clock() { return FClock; }

private:
  std::function<TCalendarDay()> FStartDate;
  QString FProgressText;
  // Made after the text it opens with; held here and parented to the window, which outlives
  // it.
  TModalProgress FDialog;
  TProgressClock FClock;
};

} // namespace wv
