#pragma once
// Installs regional settings for one test and puts the previous ones back afterwards.

#include "FormatSettings.h"

namespace wv {

class TFormatSettingsScope {
public:
  explicit TFormatSettingsScope(TFormatSettings settings) : FSaved(FormatSettings()) {
    SetFormatSettings(std::move(settings));
  }
  TFormatSettingsScope(const TFormatSettingsScope&) = delete;
  TFormatSettingsScope& operator=(const TFormatSettingsScope&) = delete;
  ~TFormatSettingsScope() { SetFormatSettings(FSaved); }

private:
  TFormatSettings FSaved;
};

// Decimal comma, day.month.year, 24-hour clock.
inline TFormatSettings CommaSettings() {
  TFormatSettings s;
  s.DecimalSeparator = ",";
  s.ThousandSeparator = ".";
  s.ShortDateFormat = "dd.mm.yyyy";
  s.LongDateFormat = "d mmmm yyyy";
  s.ShortTimeFormat = "hh:nn";
  s.LongTimeFormat = "hh:nn:ss";
  s.CurrencyString = "lei";
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  return s;
}

// Decimal point, month/day/year, 12-hour clock.
inline TFormatSettings PointSettings() {
  TFormatSettings s;
  s.ShortDateFormat = "m/d/yyyy";
  s.LongDateFormat = "dddd, mmmm d, yyyy";
  s.ShortTimeFormat = "h:nn am/pm";
  s.LongTimeFormat = "h:nn:ss am/pm";
  return s;
}

} // namespace wv
