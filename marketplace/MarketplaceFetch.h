#pragma once
// "Preluare din Trendyol" of the import window, as a plain class: the settlement lines and
// the payouts from the start-date box to today, fetched from the marketplace with the window
// showing where the fetch is (and able to cancel it before anything is sent), stored in their
// two parts, and the log read again, as the workbook import ends. The window supplies what
// only it has through TMarketplaceFetchWindow.

#include "Calendar.h"
#include "MarketplaceSettlementImport.h"

#include <cstdint>

namespace wv {

class TLogSession;
class TPgConnection;

class TMarketplaceFetchWindow {
public:
  // The date of the start-date box.
  virtual TCalendarDay StartDate() const = 0;
  // Shows the progress; false when the user has cancelled.
  virtual bool ShowProgress(const TSettlementProgress& progress) = 0;
  // Told when the fetched lines go to the log, and about every 50 ms while the server stores
  // them, so that the window can stay painted; from then on the fetch can no longer be
  // cancelled.
  virtual void ShowStoring(std::int64_t /*lines*/) {}
  // Told once the lines are stored, before the log is read again.
  virtual void ShowStored() {}

protected:
  ~TMarketplaceFetchWindow() = default;
};

class TMarketplaceFetch {
public:
  // Without a factory the transport is HTTPS through libcurl.
  TMarketplaceFetch(TPgConnection& conZud, TLogSession& log, TMarketplaceFetchWindow& window,
                    TMarketplaceClock& clock, TTransportFactory transport = {});

  // The whole fetch up to `today`, its counts shown at the end. A part that could not be
  // fetched or stored is shown as an error with what was stored; any other failure is raised
  // with the user's message, a cancel as EAbort. Nothing of a part is stored unless every page
  // of it arrived and every check passed.
  void Execute(TCalendarDay today);

private:
  TPgConnection& FConnection;
  TLogSession& FLog;
  TMarketplaceFetchWindow& FWindow;
  TMarketplaceClock& FClock;
  TTransportFactory FTransport;
};

} // namespace wv
