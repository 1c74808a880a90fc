#ifndef TORWINDOWSLOCALESERVICES_H
#define TORWINDOWSLOCALESERVICES_H

#include <string>

#include "TorLocaleServices.h"

// The regional number services on Windows: GetLocaleInfoW and GetNumberFormatW
// for LOCALE_USER_DEFAULT, so the user's current regional settings apply on
// every call. Holds no state: safe to share between threads.
//   German settings: getLocaleInfo(kDecimalSeparator) -> ","
//   getNumberFormat(L"1234.5", {2, 1, 3, L",", L".", 1}) -> "1.234,50"
class TorWindowsLocaleServices : public TorLocaleServices {
public:
  // False when GetLocaleInfoW fails (returns 0).
  bool getLocaleInfo(Item item, std::wstring& text) const override;

  // False when GetNumberFormatW fails: not a plain number, an invalid format, or
  // an output that does not fit kNumberBufferLength characters.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override;

  static constexpr int kInfoBufferLength = 1024;
  static constexpr int kNumberBufferLength = 8192;
};

#endif
