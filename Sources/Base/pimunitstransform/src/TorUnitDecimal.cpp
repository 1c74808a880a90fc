/*
 * Formats and checks decimal metric values. getDisplayString divides the millimetre value by the
 * factor, writes it with the current decimals, and adds " ²" when showsAreaSuffix holds.
 * isValidInput first drops that same suffix, then checks the characters, and finally requires the
 * inherited getMillimeters reading to be finite. The precision methods forward to the shared
 * decimal-precision helpers.
 */
#include "TorUnitDecimal.h"

#include <cmath>

#include "TorRuntime.h"
#include "TorTextBuffer.h"

TorUnitDecimal::TorUnitDecimal() = default;

TorUnitDecimal::TorUnitDecimal(const TorUnitDecimal& other) = default;

TorUnitDecimal::~TorUnitDecimal() = default;

int TorUnitDecimal::getPrecision() const { return decimalResolution(); }

void TorUnitDecimal::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitDecimal::incrementPrecision() { return incrementDecimalPrecision(); }

bool TorUnitDecimal::showsAreaSuffix() const {
  if (getPower() != 2) {
    return false;
  }
  double whole = 0.0;
  // log10 of the factor has a fractional part unless the factor is a power of ten. Factor 645.16
  // gives about 2.81, so the suffix shows; factor 1000 gives 3, so it does not.
  const double decades = std::log10(factor);
  return std::modf(decades, &whole) != 0.0 && decades < 28.0;
}

TorString TorUnitDecimal::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                           int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                           wchar_t /*separator*/) const {
  TorTextBuffer out;
  writeDecimal(out, value / factor, stripTrailingZeros);
  if (showsAreaSuffix()) {
    out += L" \u00B2";
  }
  return displayText(out);
}

int TorUnitDecimal::isValidInput(const TorString& text) {
  TorString s(text);
  s.TrimLeft();
  s.TrimRight();
  // The last two characters are dropped without being looked at. The length test leaves at least
  // one character.
  if (s.length() > 2 && showsAreaSuffix()) {
    s = s.left(s.length() - 2);
  }
  if (s.isEmpty() != 0) {
    return 0;
  }
  const auto isSeparator = [](wchar_t ch) { return ch == L'.' || ch == L','; };
  const auto allDigits = [&s](int from, int to) {
    for (int i = from; i < to; ++i) {
      if (!TorRuntime::isDigit(s[i])) {
        return false;
      }
    }
    return true;
  };
  const int length = s.length();
  bool valid = false;
  // A leading separator needs digits after it (",5"), and a trailing one needs digits before it
  // ("7."). Neither of these branches allows a sign.
  if (isSeparator(s[0])) {
    valid = length > 1 && allDigits(1, length);
  } else if (isSeparator(s[length - 1])) {
    valid = allDigits(0, length - 1);
  } else {
    valid = true;
    for (int i = s[0] == L'-' ? 1 : 0; i < length; ++i) {
      if (!TorRuntime::isDigit(s[i]) && !isSeparator(s[i])) {
        valid = false;
        break;
      }
    }
  }
  // The untrimmed original text is read, suffix included. A reading that becomes infinite after
  // scaling is refused.
  return valid && std::isfinite(getMillimeters(text)) ? 1 : 0;
}

TorUnitTransform* TorUnitDecimal::clone() const { return new TorUnitDecimal(*this); }
