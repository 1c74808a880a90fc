#ifndef TORWINDOWSLOCALESERVICES_H
#define TORWINDOWSLOCALESERVICES_H

#include <string>

#include "TorLocaleServices.h"

// The regional number services on Windows: GetLocaleInfoW and GetNumberFormatW
// for LOCALE_USER_DEFAULT, so the user's current regional settings apply on
// every call. currentNumberFormat reads the items once per change of those
// settings: Windows signals an event when a value under the key
// HKEY_CURRENT_USER\Control Panel\International changes, and each call looks
// whether it is set (WaitForSingleObject with no wait); each thread keeps the
// items it read.
// Safe to share between threads.
//   German settings: getLocaleInfo(kDecimalSeparator) -> ","
//   getNumberFormat(L"1234.5", {2, 1, 3, L",", L".", 1}) -> "1.234,50"
// Wine's GetNumberFormatW writes past its own buffer once its output nears 280
// characters, so a number whose formatted text would pass
// TorRegionalFormat::kMaxFormattedLength is refused before the call.
class TorWindowsLocaleServices : public TorLocaleServices {
public:
  // False when GetLocaleInfoW fails (returns 0).
  bool getLocaleInfo(Item item, std::wstring& text) const override;

  // The items of the user's settings, read again when the settings changed.
  const NumberFormat* currentNumberFormat() const override;

  // A number that changes when the user's settings may have changed: the
  // generation the items of currentNumberFormat are read for.
  static long settingsGeneration();

  // False when GetNumberFormatW fails (not a plain number, an invalid format)
  // and, without calling it, when TorNumberFormatter refuses the number or lays
  // it out longer than TorRegionalFormat::kMaxFormattedLength characters.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override;
  // GetNumberFormatW alone, for a number already judged by TorNumberFormatter.
  bool getNumberFormatOfLaidOut(const std::wstring& number, const NumberFormat& format,
                                std::wstring& out) const override;

  static constexpr int kInfoBufferLength = 1024;
};

#endif
