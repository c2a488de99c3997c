#include "ReconciliationWindow.h"

#include "DateBox.h"
#include "Dialogs.h"
#include "Exception.h"
#include "FilterRow.h"
#include "GridFrame.h"
#include "GridNavigator.h"
#include "GridTableView.h"
#include "NamedButton.h"
#include "ReceiptGeneration.h"
#include "ReconciliationColumns.h"
#include "ReconciliationCsv.h"
#include "ReconciliationText.h"
#include "ReconciliationXlsx.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>
#include <string>
#include <utility>

namespace wv {
namespace {

constexpr int FormWidth = 1200;
constexpr int FormHeight = 760;
// Pixels of a character in the widths of the report's columns.
constexpr int CharacterPixels = 7;

QTableWidget* SummaryTable(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->horizontalHeader()->setStretchLastSection(true);
  // As tall as its lines; a note too long for its column is cut, and whole in its tooltip.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setWordWrap(false);
  return table;
}

void FitHeight(QTableWidget* table) {
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int row = 0; row < table->rowCount(); ++row)
    height += table->rowHeight(row);
  table->setFixedHeight(height);
}

void SetCell(QTableWidget* table, int row, int column, const QString& text, bool number = false) {
  auto* item = new QTableWidgetItem(text);
  item->setToolTip(text);
  item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignVCenter);
  table->setItem(row, column, item);
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

TCalendarDay BoxDay(const TDateBox& box, const char* which) {
  const std::optional<TCalendarDay> day = box.Day();
  if (!day)
    throw Exception(std::string("Data ") + which + " \"" + box.text().trimmed().toStdString() +
                    "\" nu este o data in formatul " + FormatSettings().ShortDateFormat);
  return *day;
}

} // namespace

TReconciliationWindow::TReconciliationWindow(TPgConnection& conZud, TReceiptGeneration& generation,
                                             const TGridStyleSheet& styleSheet, QWidget* parent)
    : QWidget(parent, Qt::Window), FQuery(conZud), FGeneration(generation), FProxy(FModel) {
  setObjectName("fReconciliere");
  setWindowTitle("Reconciliere");
  setFont(QFont("Segoe UI", 9));
  resize(FormWidth, FormHeight);

  auto* period = new QGroupBox("Perioada (payment_date)", this);
  period->setObjectName("GroupBoxPerioada");
  auto* periodRow = new QHBoxLayout(period);
  periodRow->addWidget(new QLabel("De la", period));
  FDateEditDeLa = new TDateBox(period);
  FDateEditDeLa->setObjectName("FDateEditDeLa");
  periodRow->addWidget(FDateEditDeLa);
  periodRow->addWidget(new QLabel("Pana la", period));
  FDateEditPanaLa = new TDateBox(period);
  FDateEditPanaLa->setObjectName("FDateEditPanaLa");
  periodRow->addWidget(FDateEditPanaLa);
  FButtonCalculeaza = NamedButton("Calculeaza", period, "FButtonCalculeaza");
  periodRow->addWidget(FButtonCalculeaza);

  FButtonGenereazaIncasari =
      NamedButton("Genereaza incasarile lipsa", this, "FButtonGenereazaIncasari");
  FButtonExportXlsx = NamedButton("Export .xlsx", this, "FButtonExportXlsx");
  FButtonExportCsv = NamedButton("Export .csv", this, "FButtonExportCsv");
  auto* commands = new QHBoxLayout;
  commands->addWidget(period);
  commands->addSpacing(12);
  for (QPushButton* button : {FButtonGenereazaIncasari, FButtonExportXlsx, FButtonExportCsv})
    commands->addWidget(button, 0, Qt::AlignBottom);
  commands->addStretch(1);

  FLabelStare = new QLabel(this);
  FLabelStare->setObjectName("FLabelStare");
  FLabelStare->setFont(QFont("Segoe UI", 10, QFont::Bold));

  FGridVerificari =
      SummaryTable(this, "FGridVerificari", {"cod", "verificare", "nr", "suma", "nota"});
  FGridLanturi = SummaryTable(this, "FGridLanturi", {"element", "nr", "suma", "nota"});
  auto* summary = new QHBoxLayout;
  summary->addWidget(FGridVerificari, 5, Qt::AlignTop);
  summary->addWidget(FGridLanturi, 4, Qt::AlignTop);
  FLabelPlati = new QLabel(this);
  FLabelPlati->setObjectName("FLabelPlati");
  FLabelPlati->setWordWrap(true);

  FLabelExceptii = new QLabel(this);
  FLabelExceptii->setObjectName("FLabelExceptii");
  // The exceptions' grid: the log grid's filter row, table view and navigator.
  auto* grid = new QWidget(this);
  grid->setObjectName("GridExceptiiFrame");
  FGridExceptii = new TGridTableView(grid);
  FGridExceptii->setObjectName("FGridExceptii");
  const TGridParts parts = AssembleGrid(*grid, *FGridExceptii, FProxy, styleSheet);
  FFilterRow = parts.FilterRow;
  FNavigator = parts.Navigator;
  const auto columns = ReconciliationColumns();
  for (std::size_t column = 0; column < columns.size(); ++column)
    FGridExceptii->setColumnWidth(static_cast<int>(column),
                                  columns[column].Width * CharacterPixels);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commands);
  layout->addWidget(FLabelStare);
  layout->addLayout(summary);
  layout->addWidget(FLabelPlati);
  layout->addWidget(FLabelExceptii);
  layout->addWidget(grid, 1);

  connect(FButtonCalculeaza, &QPushButton::clicked, this,
          &TReconciliationWindow::ButtonCalculeazaClick);
  connect(FButtonGenereazaIncasari, &QPushButton::clicked, this,
          &TReconciliationWindow::ButtonGenereazaIncasariClick);
  connect(FButtonExportXlsx, &QPushButton::clicked, this,
          &TReconciliationWindow::ButtonExportXlsxClick);
  connect(FButtonExportCsv, &QPushButton::clicked, this,
          &TReconciliationWindow::ButtonExportCsvClick);
  connect(FGridExceptii, &QAbstractItemView::doubleClicked, this,
          &TReconciliationWindow::GridExceptiiDoubleClick);
  connect(FGridExceptii->selectionModel(), &QItemSelectionModel::currentChanged, FNavigator,
          &TGridNavigator::UpdateInfo);
  const auto rowsChanged = [this] {
    FNavigator->UpdateInfo();
    ShowCounts();
  };
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(&FProxy, signal, this, rowsChanged);
  connect(&FProxy, &QAbstractItemModel::modelReset, this, rowsChanged);
  connect(&FProxy, &QAbstractItemModel::layoutChanged, this, rowsChanged);
  SetPeriod(PreviousCalendarMonth(LocalToday()));
  ShowCounts();
}

void TReconciliationWindow::SetPeriod(const TReconciliationPeriod& period) {
  FDateEditDeLa->SetDay(period.From);
  FDateEditPanaLa->SetDay(period.To);
}

TReconciliationPeriod TReconciliationWindow::PeriodOfBoxes() const {
  return {BoxDay(*FDateEditDeLa, "de inceput"), BoxDay(*FDateEditPanaLa, "de sfarsit")};
}

void TReconciliationWindow::RunCommand(const std::function<void()>& command) {
  for (QPushButton* button :
       {FButtonCalculeaza, FButtonGenereazaIncasari, FButtonExportXlsx, FButtonExportCsv})
    button->setEnabled(false);
  emit CommandRunning(true);
  RunHandler(command);
  // Clicks made meanwhile are dropped, as the import window drops them.
  QApplication::processEvents();
  emit CommandRunning(false);
  for (QPushButton* button :
       {FButtonCalculeaza, FButtonGenereazaIncasari, FButtonExportXlsx, FButtonExportCsv})
    button->setEnabled(true);
}

void TReconciliationWindow::ButtonCalculeazaClick() {
  RunCommand([this] { Compute(PeriodOfBoxes()); });
}

void TReconciliationWindow::Compute(const TReconciliationPeriod& period) {
  TReconciliationReport report = FQuery.Read(period);
  FComputed = true;
  FModel.SetReport(std::move(report));
  if (FColumnsFitted)
    FitNumberColumns();
  ShowSummary();
}

void TReconciliationWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FColumnsFitted)
    return;
  // The widths are made for the Windows fonts; now that the header has its style sheet's
  // font, a column too narrow for its caption grows to it.
  FColumnsFitted = true;
  QHeaderView* header = FGridExceptii->horizontalHeader();
  for (int column = 0; column < header->count(); ++column)
    FGridExceptii->setColumnWidth(
        column, std::max(FGridExceptii->columnWidth(column), header->sectionSizeHint(column)));
  for (QTableWidget* table : {FGridVerificari, FGridLanturi})
    FitHeight(table);
  FitNumberColumns();
}

void TReconciliationWindow::FitNumberColumns() {
  FGridExceptii->FitColumnsToValues({rfTransactionNo, rfOrderNumber});
}

void TReconciliationWindow::ShowSummary() {
  const TReconciliationReport& report = FModel.Report();
  const bool balanced = Balanced(report);
  FLabelStare->setText(QString("%1: %2")
                           .arg(Text(ReconciliationPeriodText(report.Period)))
                           .arg(Text(ReconciliationStatusText(report))));
  FLabelStare->setStyleSheet(balanced ? "color: #006000;" : "color: #c00000;");

  FGridVerificari->setRowCount(0);
  FGridLanturi->setRowCount(0);
  FLabelPlati->clear();
  for (const TReconciliationChain& chain : report.Chains)
    if (!chain.PayoutsMissing.empty())
      FLabelPlati->setText(Text("PLATA: " + chain.PayoutsMissing));
  for (const TReconciliationSummaryLine& line : ReconciliationSummaryLines(report)) {
    const QString count = line.Count ? QString::number(*line.Count) : QString("-");
    const QString amount = line.Amount ? Text(AmountText(*line.Amount, true)) : QString("-");
    QTableWidget* table = line.Code.empty() ? FGridLanturi : FGridVerificari;
    const int row = table->rowCount();
    table->insertRow(row);
    int column = 0;
    if (!line.Code.empty())
      SetCell(table, row, column++, Text(line.Code));
    SetCell(table, row, column++, Text(line.Label));
    SetCell(table, row, column++, count, true);
    SetCell(table, row, column++, amount, true);
    SetCell(table, row, column, Text(line.Note));
  }
  for (QTableWidget* table : {FGridVerificari, FGridLanturi}) {
    table->resizeColumnsToContents();
    FitHeight(table);
  }
}

void TReconciliationWindow::ShowCounts() {
  FLabelExceptii->setText(FComputed ? QString("%1 (afisate: %2)")
                                          .arg(Text(ReconciliationRowsText(FModel.Report())))
                                          .arg(FProxy.rowCount())
                                    : QString("Apasati \"Calculeaza\""));
}

std::vector<int> TReconciliationWindow::ShownRows() const {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(FProxy.rowCount()));
  for (int row = 0; row < FProxy.rowCount(); ++row)
    rows.push_back(FProxy.mapToSource(FProxy.index(row, 0)).row());
  return rows;
}

void TReconciliationWindow::GridExceptiiDoubleClick(const QModelIndex& index) {
  if (!index.isValid())
    return;
  const TReconciliationRow& row =
      FModel.Report().Rows[static_cast<std::size_t>(FProxy.mapToSource(index).row())];
  if (!row.TransactionDateText.empty())
    emit LineChosen(row.TransactionDateText, Text(row.TransactionNo));
}

void TReconciliationWindow::ButtonGenereazaIncasariClick() {
  RunCommand([this] {
    if (!FComputed)
      throw Exception(R"(Apasati butonul "Calculeaza")");
    std::vector<TReceiptLine> lines;
    double amount = 0;
    for (const int index : ShownRows()) {
      const TReconciliationRow& row = FModel.Report().Rows[static_cast<std::size_t>(index)];
      if (row.MissingReceipt) {
        lines.push_back({row.TransactionDateText, row.TransactionNo, row.TransactionType, {}, {}});
        amount += row.LinesAmount.value_or(0);
      }
    }
    if (lines.empty())
      throw Exception("Randurile afisate nu au incasari lipsa care se pot genera (liniile ale "
                      "caror comenzi nu au factura raman randuri)");
    if (!AskQuestion("Se vor genera " +
                     CountText(static_cast<int>(lines.size()), "incasare", "incasari") +
                     ", in total " + AmountText(amount, true) +
                     ", pentru liniile afisate fara incasare ale caror comenzi au factura. "
                     "Continuati?"))
      return;
    bool made = false;
    FGeneration.ImportLines(
        lines,
        [this, &made](int, int sent, int counted) {
          made = sent > 0;
          FLabelStare->setText(QString("Incasari generate: %1 din %2").arg(sent).arg(counted));
          FLabelStare->repaint();
        },
        [this, &made]() -> TReceiptGeneration::THasReceipt {
          if (made)
            emit ReceiptsGenerated();
          Compute(FModel.Report().Period);
          // A line sent whose row still asks for its receipt: the server took it without
          // making one.
          std::set<std::pair<std::string, std::string>> missing;
          for (const TReconciliationRow& row : FModel.Report().Rows)
            if (row.MissingReceipt)
              missing.emplace(row.TransactionDateText, row.TransactionNo);
          return [missing = std::move(missing)](const TReceiptLine& line) {
            return !missing.contains({line.TransactionDate, line.TransactionNo});
          };
        });
  });
}

void TReconciliationWindow::Export(
    const char* extension,
    const std::function<void(const std::string&, std::span<const int>)>& write) {
  RunCommand([&] {
    if (!FComputed)
      throw Exception(R"(Apasati butonul "Calculeaza")");
    const TReconciliationPeriod& period = FModel.Report().Period;
    const std::optional<std::string> path =
        ChooseFileToSave("Reconciliere " + CalendarDayText(period.From) + " " +
                         CalendarDayText(period.To) + extension);
    if (!path)
      return;
    write(*path, ShownRows());
    ShowInformationBox("Raportul a fost salvat in " + *path);
  });
}

void TReconciliationWindow::ButtonExportXlsxClick() {
  Export(".xlsx", [this](const std::string& path, std::span<const int> rows) {
    WriteReconciliationXlsx(path, FModel.Report(), rows);
  });
}

void TReconciliationWindow::ButtonExportCsvClick() {
  Export(".csv", [this](const std::string& path, std::span<const int> rows) {
    WriteReconciliationCsv(path, FModel.Report(), rows);
  });
}

} // namespace wv
