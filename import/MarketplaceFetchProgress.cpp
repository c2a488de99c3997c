#include "MarketplaceFetchProgress.h"

#include "Exception.h"
#include "SettlementImportProgress.h"
#include "SettlementLog.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <thread>

namespace wv {
namespace {

// Steps of the bar for one page list (one transaction type of one window of days).
constexpr int StepsPerList = 1000;
constexpr int ListsPerWindow = static_cast<int>(std::size(FetchedTypes));

int ListIndex(std::string_view type) {
  return static_cast<int>(std::find_if(std::begin(FetchedTypes), std::end(FetchedTypes),
                                       [type](const TFetchedType& t) { return t.Name == type; }) -
                          std::begin(FetchedTypes));
}

} // namespace

TMarketplaceFetchProgress::TMarketplaceFetchProgress(QWidget* parent, TSettlementLog& log,
                                                     std::function<TDateTime()> startDate)
    : FLog(log), FStartDate(std::move(startDate)),
      FProgressText("Se preiau decontarile de la Trendyol..."),
      // No other input reaches the program while the fetch runs: the dialog's Cancel only.
      FDialog(parent, "ProgressPreluareTrendyol", "Preluare din Trendyol", FProgressText,
              "Renunta") {}

bool TMarketplaceFetchProgress::Active() const {
  return FLog.Active();
}

TDateTime TMarketplaceFetchProgress::StartDate() const {
  return FStartDate();
}

bool TMarketplaceFetchProgress::ShowProgress(const TSettlementProgress& progress) {
  FProgressText =
      QString("Fereastra %1 din %2 (%3), pagina %4 din %5\nLinii preluate: %6")
          .arg(progress.Window)
          .arg(progress.Windows)
          .arg(QString::fromUtf8(progress.TransactionType.data(),
                                 static_cast<qsizetype>(progress.TransactionType.size())))
          .arg(progress.Page)
          .arg(progress.Pages)
          .arg(progress.Lines);
  FDialog.Show(FProgressText,
               ((progress.Window - 1) * ListsPerWindow + ListIndex(progress.TransactionType)) *
                       StepsPerList +
                   progress.Page * StepsPerList / std::max(progress.Pages, 1),
               progress.Windows * ListsPerWindow * StepsPerList);
  return !FDialog.wasCanceled();
}

void TMarketplaceFetchProgress::ShowStoring(std::int64_t lines) {
  FDialog.EndCancel();
  FDialog.Show(StoringLinesText(lines));
}

void TMarketplaceFetchProgress::ReRead() {
  // The dialog goes before the log is read and the information box shows.
  FDialog.hide();
  FLog.ReRead();
}

std::chrono::steady_clock::time_point TMarketplaceFetchProgress::Now() {
  return std::chrono::steady_clock::now();
}

void TMarketplaceFetchProgress::Sleep(std::chrono::milliseconds duration) {
  const auto end = Now() + duration;
  if (duration >= std::chrono::seconds(1))
    FDialog.setLabelText(
        FProgressText +
        QString("\nTrendyol cere o pauza de %1 s").arg((duration.count() + 999) / 1000));
  for (auto now = Now(); now < end; now = Now()) {
    QCoreApplication::processEvents();
    if (FDialog.wasCanceled())
      throw EAbort();
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(ProgressSlice, end - now));
  }
  FDialog.setLabelText(FProgressText);
}

} // namespace wv
