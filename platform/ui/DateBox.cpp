#include "DateBox.h"

#include "ShortDateInput.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>

namespace wv {
namespace {

// Refuses, as it is typed, what no more typing makes a date in the regional short format;
// the calendar and SetDate write whole dates.
class TShortDateValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    switch (ShortDateTyping(input.toStdString())) {
    case TShortDateTyping::Whole:
      return Acceptable;
    case TShortDateTyping::Partial:
      return Intermediate;
    case TShortDateTyping::Wrong:
      break;
    }
    return Invalid;
  }
};

} // namespace

TDateBox::TDateBox(QWidget* parent)
    : QLineEdit(parent), CalendarButton(new QAction(this)), Calendar(new QCalendarWidget(this)) {
  CalendarButton->setObjectName("CalendarButton");
  CalendarButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  CalendarButton->setToolTip("Calendar");
  addAction(CalendarButton, QLineEdit::TrailingPosition);
  setValidator(new TShortDateValidator(this));
  Calendar->setObjectName("Calendar");
  Calendar->setWindowFlags(Qt::Popup);
  Calendar->setGridVisible(true);
  connect(CalendarButton, &QAction::triggered, this, &TDateBox::ShowCalendar);
  connect(Calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) {
    SetDay({date.year(), date.month(), date.day()});
    Calendar->hide();
    setFocus();
  });
}

std::optional<TCalendarDay> TDateBox::Day() const {
  const std::optional<TDateTime> date = TryReadShortDate(text().toStdString());
  if (!date)
    return std::nullopt;
  return CalendarDayOf(*date);
}

bool TDateBox::IsEmpty() const {
  return text().trimmed().isEmpty();
}

void TDateBox::SetDay(TCalendarDay day) {
  setText(QString::fromStdString(ShortDayText(day)));
}

QSize TDateBox::sizeHint() const {
  // The widest date of the format: two-digit day and month, a long month name.
  const QString widest = QString::fromStdString(
      FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2088, 9, 28)));
  const QFontMetrics metrics = fontMetrics();
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins margins = textMargins();
  // The button takes its icon (at least 16 pixels) and the margins around it beside the text.
  const int button = std::max(metrics.height(), 16) + 16;
  const QSize text(metrics.horizontalAdvance(widest) + margins.left() + margins.right() + button +
                       4,
                   metrics.height() + margins.top() + margins.bottom());
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

void TDateBox::ShowCalendar() {
  const TCalendarDay day = Day().value_or(LocalToday());
  Calendar->setSelectedDate(QDate(day.Year, day.Month, day.Day));
  Calendar->adjustSize();
  Calendar->move(mapToGlobal(QPoint(0, height())));
  Calendar->show();
}

} // namespace wv
