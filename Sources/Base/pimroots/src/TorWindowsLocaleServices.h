#ifndef TORWINDOWSLOCALESERVICES_H
#define TORWINDOWSLOCALESERVICES_H

#include <string>

#include "TorLocaleServices.h"

// The regional number services on Windows: GetLocaleInfoW and GetNumberFormatW
// for LOCALE_USER_DEFAULT, so the user's current regional settings apply on
// every call. Holds no state: safe to share between threads.
//   German settings: getLocaleInfo(kDecimalSeparator) -> ","
//   getNumberFormat(L"1234.5", {2, 1, 3, L",", L".", 1}) -> "1.234,50"
// Wine's GetNumberFormatW writes past its own buffer once its output nears 280
// characters, so a number whose formatted text would pass
// TorRegionalFormat::kMaxFormattedLength is refused before the call.
class TorWindowsLocaleServices : public TorLocaleServices {
public:
  // False when GetLocaleInfoW fails (returns 0).
  bool getLocaleInfo(Item item, std::wstring& text) const override;

  // False when GetNumberFormatW fails (not a plain number, an invalid format)
  // and, without calling it, when TorNumberFormatter refuses the number or lays
  // it out longer than TorRegionalFormat::kMaxFormattedLength characters.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override;

  static constexpr int kInfoBufferLength = 1024;
};

#endif
