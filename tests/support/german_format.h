#pragma once
// A German format profile: comma decimals, dot thousands, the euro after
// the amount.

#include "platform/core/format_settings.h"

inline TFormatSettings GermanFormatSettings() {
  TFormatSettings settings;
  settings.DecimalSeparator = ',';
  settings.ThousandSeparator = '.';
  settings.CurrencyString = "€";
  settings.CurrencyFormat = 3;
  return settings;
}
