#include "TorRegionalFormat.h"

#include <cstddef>
#include <utility>

#include "TorNumberFormatter.h"
#include "TorNumberText.h"
#include "TorString.h"

void TorRegionalFormat::toRegional(TorString& text, int decimals, const TorLocaleServices& services) {
  TorLocaleServices::NumberFormat format;
  if (!services.getNumberFormatItems(format)) {
    return;
  }
  format.numDigits = decimals < 0 ? 0u : static_cast<unsigned int>(decimals);
  std::wstring laidOut;
  if (!TorNumberFormatter::format(text.str(), format, laidOut) ||
      laidOut.length() > static_cast<std::size_t>(kMaxFormattedLength)) {
    return;
  }
  std::wstring formatted;
  if (services.getNumberFormat(text.str(), format, formatted)) {
    text = TorString(std::move(formatted));
  }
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
