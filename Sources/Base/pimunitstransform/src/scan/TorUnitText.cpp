#include "TorUnitText.h"

#include <cstddef>

#include "TorNumberText.h"
#include "TorString.h"
#include "TorTextBuffer.h"

namespace {

// Whether the number at the start of the text (as TorNumberText::scanNumber reads
// it) is zero. Decided from the digits when they settle it: all zeros read as 0
// whatever the exponent; other digits without an exponent, and with at most
// kSettledFractionDigits decimals, stay far above the smallest double. Any
// other text is read in full.
bool readsAsZero(const wchar_t* text) {
  constexpr std::size_t kSettledFractionDigits = 300;
  std::size_t i = 0;
  while (TorNumberText::isSpace(text[i])) {
    ++i;
  }
  if (text[i] == L'+' || text[i] == L'-') {
    ++i;
  }
  std::size_t digits = 0;
  std::size_t fractionDigits = 0;
  bool nonZero = false;
  for (; TorNumberText::isDigit(text[i]); ++i, ++digits) {
    nonZero = nonZero || text[i] != L'0';
  }
  if (text[i] == L'.') {
    for (std::size_t j = i + 1; TorNumberText::isDigit(text[j]); ++j, ++fractionDigits) {
      nonZero = nonZero || text[j] != L'0';
    }
    i += fractionDigits + 1;
  }
  if (digits + fractionDigits == 0) {
    return false;  // no number at all
  }
  if (!nonZero) {
    return true;
  }
  if (text[i] != L'e' && text[i] != L'E' && fractionDigits <= kSettledFractionDigits) {
    return false;
  }
  const TorNumberText::NumberScan scan = TorNumberText::scanNumber(text);
  return scan.found && scan.value == 0.0;
}

}  // namespace

void TorUnitText::dropSignOfZero(TorString& text) {
  if (readsAsZero(text.getStringW())) {
    text.TrimLeft(L"-");
  }
}

void TorUnitText::dropSignOfZero(TorTextBuffer& text, std::size_t from) {
  if (readsAsZero(text.data() + from)) {
    std::size_t end = from;
    while (end < text.size() && text[end] == L'-') {
      ++end;
    }
    text.erase(from, end - from);
  }
}

bool TorUnitText::hasDecimalSeparator(const TorString& text) {
  return hasDecimalSeparator(text.getStringW(), static_cast<std::size_t>(text.length()));
}

bool TorUnitText::hasDecimalSeparator(const wchar_t* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == L'.' || text[i] == L',') {
      return true;
    }
  }
  return false;
}

const wchar_t* TorUnitText::withoutAreaSuffix(const wchar_t* first, const wchar_t* last) {
  return last - first >= 2 && last[-2] == kAreaSuffix[0] && last[-1] == kAreaSuffix[1] ? last - 2 : last;
}
