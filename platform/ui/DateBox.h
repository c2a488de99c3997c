#pragma once
// The start-date box: a line box that takes a date typed in the regional short format (or
// nothing), with a calendar that opens at the box's date, or at today while it is empty.

#include "Calendar.h"

#include <QLineEdit>
#include <optional>

class QCalendarWidget;

namespace wv {

class TDateBox : public QLineEdit {
  Q_OBJECT

public:
  explicit TDateBox(QWidget* parent = nullptr);

  // The day the box holds; none while it is empty or its text is no whole date.
  std::optional<TCalendarDay> Day() const;
  bool IsEmpty() const;
  // Writes the day in the regional short format.
  void SetDay(TCalendarDay day);

  QAction* CalendarButton;
  QCalendarWidget* Calendar;

  // Room for a whole date and the calendar button.
  QSize sizeHint() const override;

private:
  void ShowCalendar();
};

} // namespace wv
