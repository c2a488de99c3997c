#include "MarketplaceFetchProgress.h"

#include "SettlementImportProgress.h"

#include <algorithm>
#include <iterator>

namespace wv {
namespace {

// Steps of the bar for one page list (one transaction type of one window of days, or of one
// payment order); each stage fills the bar anew.
constexpr int StepsPerList = 1000;
constexpr int ListsPerWindow = static_cast<int>(std::size(FetchedTypes));

int ListIndex(std::string_view type) {
  return static_cast<int>(std::find_if(std::begin(FetchedTypes), std::end(FetchedTypes),
                                       [type](const TFetchedType& t) { return t.Name == type; }) -
                          std::begin(FetchedTypes));
}

} // namespace

TMarketplaceFetchProgress::TMarketplaceFetchProgress(QWidget* parent,
                                                     std::function<TCalendarDay()> startDate)
    : FStartDate(std::move(startDate)), FProgressText("Se preiau decontarile de la Trendyol..."),
      // No other input reaches the program while the fetch runs: the dialog's Cancel only.
      FDialog(parent, "ProgressPreluareTrendyol", "Preluare din Trendyol", FProgressText,
              "Renunta"),
      FClock(FDialog, FProgressText) {}

TCalendarDay TMarketplaceFetchProgress::StartDate() const {
  return FStartDate();
}

bool TMarketplaceFetchProgress::ShowProgress(const TSettlementProgress& progress) {
  FProgressText =
      QString("%1 (%2), pagina %3 din %4\nLinii preluate: %5")
          .arg(QString::fromStdString(FetchStageText(progress)))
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

void TMarketplaceFetchProgress::ShowStored() {
  // The dialog goes before the log is read and the information box shows.
  FDialog.hide();
}

} // namespace wv
