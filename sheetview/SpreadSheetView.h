#pragma once
// The spreadsheet view of the import window: it owns a workbook and shows it read-only,
// one tab per visible sheet, the workbook's active sheet first selected.

#include <QWidget>
#include <memory>
#include <vector>

class QTabBar;
class QTableView;

namespace wv {

class TSheetTableModel;
class TwbWorkbook;
class TwbWorksheet;

class TSpreadSheetView final : public QWidget {
  Q_OBJECT
public:
  explicit TSpreadSheetView(QWidget* parent = nullptr);
  ~TSpreadSheetView() override;

  TwbWorkbook& Workbook() noexcept { return *FWorkbook; }
  // Shows the workbook as it is now; call after loading it.
  void Refresh();
  // Empties the workbook and the view.
  void ClearAll();

  QTabBar* Tabs() const noexcept { return FTabs; }
  QTableView* Table() const noexcept { return FTable; }

private:
  void ShowTab(int tab);

  std::unique_ptr<TwbWorkbook> FWorkbook;
  std::vector<TwbWorksheet*> FTabSheets;
  QTabBar* FTabs;
  QTableView* FTable;
  TSheetTableModel* FModel;
};

} // namespace wv
