/*
 * Converts number text between the plain form ("." and no grouping) and the user's regional form
 * through a TorLocaleServices. The TorString overload works on a TorTextBuffer copy. The buffer
 * overload fetches the current NumberFormat. The items overload lays the number out with
 * TorNumberFormatter first. That layout is the result when the services format the same way;
 * otherwise it only decides whether the platform's getNumberFormatOfLaidOut is called.
 * fromRegional reads both separators, then strips grouping before swapping in ".".
 */
#include "TorRegionalFormat.h"

#include <cstddef>

#include "TorNumberFormatter.h"
#include "TorNumberText.h"
#include "TorString.h"
#include "TorTextBuffer.h"

void TorRegionalFormat::toRegional(TorString& text, int decimals, const TorLocaleServices& services) {
  TorTextBuffer buffer;
  buffer.assign(text.str());
  // The text is replaced only on success, so a refused or failed conversion leaves it as it was.
  if (toRegional(buffer, decimals, services)) {
    text = TorString(buffer.str());
  }
}

bool TorRegionalFormat::toRegional(TorTextBuffer& text, int decimals, const TorLocaleServices& services) {
  const TorLocaleServices::NumberFormat* items = services.currentNumberFormat();
  return items != nullptr && toRegional(text, decimals, *items, services);
}

bool TorRegionalFormat::toRegional(TorTextBuffer& text, int decimals, const TorLocaleServices::NumberFormat& items,
                                   const TorLocaleServices& services) {
  // A negative decimals counts as zero: -1 gives 0 digits.
  const unsigned int numDigits = decimals < 0 ? 0u : static_cast<unsigned int>(decimals);
  TorTextBuffer laidOut;
  if (!TorNumberFormatter::append(text.data(), text.data() + text.size(), items, numDigits, laidOut) ||
      laidOut.size() > static_cast<std::size_t>(kMaxFormattedLength)) {
    return false;
  }
  if (services.formatsAsTorNumberFormatter()) {
    text.clear();
    text += laidOut;
    return true;
  }
  TorLocaleServices::NumberFormat format = items;
  format.numDigits = numDigits;
  std::wstring formatted;
  // The platform formats the original plain text, not laidOut, with numDigits taken from decimals.
  if (!services.getNumberFormatOfLaidOut(std::wstring(text.data(), text.size()), format, formatted)) {
    return false;
  }
  text.clear();
  text.append(formatted.data(), formatted.size());
  return true;
}

void TorRegionalFormat::fromRegional(TorString& text, const TorLocaleServices& services) {
  std::wstring decimal;
  std::wstring thousands;
  if (!services.getLocaleInfo(TorLocaleServices::kDecimalSeparator, decimal) ||
      !services.getLocaleInfo(TorLocaleServices::kThousandSeparator, thousands)) {
    return;
  }
  // Grouping first: in "1.234,5" the "." must go before "," becomes ".".
  if (!thousands.empty()) {
    text.removeAll(thousands[0]);
  }
  text.replace(TorString(decimal), TorString(L"."));
}

bool TorRegionalFormat::decimalSeparator(const TorLocaleServices& services, std::wstring& separator) {
  std::wstring read;
  if (!services.getLocaleInfo(TorLocaleServices::kDecimalSeparator, read)) {
    return false;
  }
  separator = read;
  return true;
}
