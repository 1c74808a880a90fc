#include "TorWindowsLocaleServices.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <vector>

#include "TorNumberFormatter.h"
#include "TorRegionalFormat.h"

namespace {

// NUMBERFMTW takes non-const separator pointers: hand it terminated copies.
std::vector<wchar_t> terminatedCopy(const std::wstring& text) {
  std::vector<wchar_t> copy(text.begin(), text.end());
  copy.push_back(L'\0');
  return copy;
}

}  // namespace

bool TorWindowsLocaleServices::getLocaleInfo(Item item, std::wstring& text) const {
  std::vector<wchar_t> buffer(kInfoBufferLength, L'\0');
  const int written =
      GetLocaleInfoW(LOCALE_USER_DEFAULT, static_cast<LCTYPE>(item), buffer.data(), kInfoBufferLength);
  if (written == 0) {
    return false;
  }
  // The count includes the terminating null; the zero-filled buffer ends the text anyway.
  text.assign(buffer.data());
  return true;
}

bool TorWindowsLocaleServices::getNumberFormat(const std::wstring& number, const NumberFormat& format,
                                               std::wstring& out) const {
  // The formatter of this library follows the same rules, so its text has the
  // length that GetNumberFormatW would write.
  std::wstring laidOut;
  if (!TorNumberFormatter::format(number, format, laidOut) ||
      laidOut.length() > static_cast<std::size_t>(TorRegionalFormat::kMaxFormattedLength)) {
    return false;
  }
  std::vector<wchar_t> decimalSeparator = terminatedCopy(format.decimalSeparator);
  std::vector<wchar_t> thousandSeparator = terminatedCopy(format.thousandSeparator);
  NUMBERFMTW numberFormat{};
  numberFormat.NumDigits = format.numDigits;
  numberFormat.LeadingZero = format.leadingZero;
  numberFormat.Grouping = format.grouping;
  numberFormat.lpDecimalSep = decimalSeparator.data();
  numberFormat.lpThousandSep = thousandSeparator.data();
  numberFormat.NegativeOrder = format.negativeOrder;

  // Room for the laid-out text and its null, with a margin for a platform that
  // lays it out differently; a longer output fails with ERROR_INSUFFICIENT_BUFFER.
  const int capacity = 2 * TorRegionalFormat::kMaxFormattedLength + 1;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
  const int written = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, number.c_str(), &numberFormat, buffer.data(), capacity);
  if (written == 0) {
    return false;
  }
  out.assign(buffer.data());
  return true;
}

#endif
