#include "SpreadSheetView.h"

#include "SheetTableModel.h"
#include "wbWorkbook.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace wv {

TSpreadSheetView::TSpreadSheetView(QWidget* parent)
    : QWidget(parent), FWorkbook(std::make_unique<TwbWorkbook>()), FTabs(new QTabBar(this)),
      FTable(new QTableView(this)), FModel(new TSheetTableModel(this)) {
  FTable->setModel(FModel);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setWordWrap(false);
  FTable->verticalHeader()->setDefaultSectionSize(20);
  FTable->horizontalHeader()->setDefaultSectionSize(90);
  FTabs->setShape(QTabBar::RoundedSouth);
  FTabs->setExpanding(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FTable, 1);
  layout->addWidget(FTabs);
  connect(FTabs, &QTabBar::currentChanged, this, &TSpreadSheetView::ShowTab);
}

TSpreadSheetView::~TSpreadSheetView() {
  // The model refers to a sheet of the workbook, which goes first.
  FModel->SetSheet(nullptr);
}

void TSpreadSheetView::Refresh() {
  const QSignalBlocker blocker(FTabs);
  while (FTabs->count() > 0)
    FTabs->removeTab(0);
  FTabSheets.clear();
  int activeTab = 0;
  for (int i = 0; i < FWorkbook->SheetCount(); ++i) {
    auto* sheet = dynamic_cast<TwbWorksheet*>(FWorkbook->Sheets(i));
    if (!sheet || !sheet->Visible())
      continue;
    if (i == FWorkbook->ActiveSheetIndex())
      activeTab = static_cast<int>(FTabSheets.size());
    FTabSheets.push_back(sheet);
    FTabs->addTab(QString::fromStdString(sheet->Caption()));
  }
  FTabs->setCurrentIndex(activeTab);
  ShowTab(FTabSheets.empty() ? -1 : activeTab);
}

void TSpreadSheetView::ClearAll() {
  FModel->SetSheet(nullptr);
  FWorkbook->ClearAll();
  Refresh();
}

void TSpreadSheetView::ShowTab(int tab) {
  FModel->SetSheet(tab >= 0 && tab < static_cast<int>(FTabSheets.size()) ? FTabSheets[tab]
                                                                         : nullptr);
  FTable->scrollToTop();
}

} // namespace wv
