#include "TorUnitBase.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "TorAssertionSites.h"
#include "TorLocaleServices.h"
#include "TorRegionalFormat.h"
#include "TorRuntime.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

TorUnitBase::TorUnitBase() : TorUnitTransform(), zeroPrecision(0) {}

TorUnitBase::TorUnitBase(const TorUnitBase& other) : TorUnitTransform(other), zeroPrecision(other.zeroPrecision) {}

TorUnitBase& TorUnitBase::operator=(const TorUnitBase& other) {
  TorUnitTransform::operator=(other);
  zeroPrecision = other.zeroPrecision;
  return *this;
}

TorUnitBase::~TorUnitBase() = default;

void TorUnitBase::setPrecision(int newPrecision) {
  zeroPrecision = 0;
  if (newPrecision > 0) {
    precision = newPrecision;
    return;
  }
  zeroPrecision = 1;
  precision = 0;
}

int TorUnitBase::parseFraction(const TorString& text, double& numerator, double& denominator) const {
  if (TorUnitText::hasDecimalSeparator(text)) {
    return 0;
  }
  const int slash = text.find(L"/");
  if (slash <= 0) {
    return 0;
  }
  // The part before the slash without white space at its ends is [first, last);
  // it is read in place. Each read below stops at its end: what follows it is
  // white space or the slash, which no number continues into.
  const std::wstring& all = text.str();
  std::size_t first = 0;
  std::size_t last = static_cast<std::size_t>(slash);
  while (first < last && TorRuntime::isSpace(all[first])) {
    ++first;
  }
  while (last > first && TorRuntime::isSpace(all[last - 1])) {
    --last;
  }
  // Position of `ch` in the part at or after `from` (counted in the part), -1 when absent.
  const auto findInLeftPart = [&all, first, last](wchar_t ch, std::size_t from) {
    for (std::size_t i = first + from; i < last; ++i) {
      if (all[i] == ch) {
        return static_cast<int>(i - first);
      }
    }
    return -1;
  };
  const wchar_t* const leftPart = all.c_str() + first;
  const wchar_t* const rightPart = all.c_str() + slash + 1;

  const int blank = findInLeftPart(L' ', 0);
  int hyphen = findInLeftPart(L'-', 0);
  if (hyphen == 0) {
    hyphen = findInLeftPart(L'-', 1);  // the leading "-" is the sign
  }
  int split = -1;
  if (blank > 0 && hyphen > 0) {
    split = blank < hyphen ? blank : hyphen;
  } else if (blank > 0) {
    split = blank;
  } else if (hyphen > 0) {
    split = hyphen;
  }

  long whole = 0;
  const wchar_t* numeratorText = leftPart;
  if (split > 0) {
    // The whole number ends at the blank or hyphen at `split`.
    whole = TorRuntime::wtol(leftPart);
    numeratorText = leftPart + split + 1;
  }
  numerator = TorRuntime::wtof(numeratorText);
  denominator = TorRuntime::wtof(rightPart);
  if (whole != 0) {
    if (whole < 0) {
      numerator = -numerator;
    }
    numerator = static_cast<double>(whole) * denominator + numerator;
  } else if (denominator < -0.001) {
    denominator = -denominator;
    numerator = -numerator;
  }
  return static_cast<int>(TorRuntime::wtol(rightPart));
}

void TorUnitBase::trimTrailingZeros(TorString& text, int enabled) const {
  TorTextBuffer buffer;
  buffer.assign(text);
  trimTrailingZeros(buffer, enabled);
  if (buffer.size() != static_cast<std::size_t>(text.length())) {
    text = buffer.text();
  }
}

void TorUnitBase::trimTrailingZeros(TorTextBuffer& text, int enabled) const {
  if (enabled == 0) {
    return;
  }
  bool hasSeparator = false;
  std::wstring regionalSeparator;
  if (useRegionalSettings != 0 && TorRegionalFormat::decimalSeparator(TorLocaleServices::user(), regionalSeparator)) {
    hasSeparator = std::wstring_view(text.data(), text.size()).find(regionalSeparator) != std::wstring_view::npos;
  } else {
    // Also the fallback of an unreadable locale: an empty separator would be
    // "found" in every text and strip the zeros of whole numbers.
    hasSeparator = TorUnitText::hasDecimalSeparator(text.data(), text.size());
  }
  if (!hasSeparator) {
    return;
  }
  std::size_t kept = text.size();
  while (kept > 0 && text[kept - 1] == L'0') {
    --kept;
  }
  while (kept > 0 && (text[kept - 1] == L'.' || text[kept - 1] == L',')) {
    --kept;
  }
  text.truncate(kept);
}

void TorUnitBase::reduceFraction(int& numerator, int& denominator) {
  const int divisor = greatestCommonDivisor(numerator, denominator);
  if ((divisor & (divisor - 1)) != 0) {
    numerator /= divisor;
    denominator /= divisor;
    return;
  }
  // A power of two, as for every binary denominator: exact divisions as shifts
  // of the magnitudes.
  int twos = 0;
  while ((1 << twos) != divisor) {
    ++twos;
  }
  const auto divided = [twos](int n) {
    const std::uint32_t magnitude = n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    const auto quotient = static_cast<std::int32_t>(magnitude >> twos);  // below 2^31 unless divisor is 1
    return n < 0 ? -quotient : quotient;
  };
  if (twos > 0) {
    numerator = divided(numerator);
    denominator = divided(denominator);
  }
}

int TorUnitBase::greatestCommonDivisor(int a, int b) {
  if (a == 0 || b == 0) {
    return 1;
  }
  // Unsigned 32-bit magnitudes: that of INT32_MIN exists.
  const auto magnitude = [](int n) {
    return n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  };
  // Binary: shifts and subtractions, no division.
  std::uint32_t x = magnitude(a);
  std::uint32_t y = magnitude(b);
  int twos = 0;
  while (((x | y) & 1U) == 0) {
    x >>= 1;
    y >>= 1;
    ++twos;
  }
  while ((x & 1U) == 0) {
    x >>= 1;
  }
  do {
    while ((y & 1U) == 0) {
      y >>= 1;
    }
    if (x > y) {
      std::swap(x, y);
    }
    y -= x;
  } while (y != 0);
  const std::uint32_t dividend = x << twos;
  if (dividend > INT32_MAX) {
    // Only gcd(INT32_MIN, INT32_MIN) lands here: 2^31 has no int.
    TorAssertionSites::report(TorAssertionSites::kDivisorOverflow);
    return 1;
  }
  return static_cast<int>(dividend);
}

double TorUnitBase::fractionRoundingScale(double denominator) const {
  int n = 1;
  double scale = 10.0;
  while (10.0 * denominator > scale && n < 6) {
    ++n;
    scale *= 10.0;
  }
  return scale;
}

std::int32_t TorUnitBase::truncateToInt32(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483647.0) {
    return INT32_MAX;
  }
  if (value <= -2147483648.0) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(value);
}

int TorUnitBase::decimalResolution() const {
  std::int64_t resolution = 1;
  for (int i = 0; i < precision; ++i) {
    resolution *= 10;
    if (resolution > INT32_MAX) {
      return INT32_MAX;
    }
  }
  return precision < 0 ? 0 : static_cast<int>(resolution);
}

void TorUnitBase::setDecimalPrecision(int resolution) {
  // log10 of a negative resolution is NaN: no decimals, as for 0.
  const double decimals = std::log10(static_cast<double>(resolution) + 0.001);
  zeroPrecision = 0;
  if (!(decimals >= 1.0)) {
    zeroPrecision = 1;
    precision = 0;
    return;
  }
  precision = static_cast<int>(decimals);
}

int TorUnitBase::incrementDecimalPrecision() {
  const std::int64_t finer = static_cast<std::int64_t>(getPrecision()) * 10;
  setPrecision(finer > INT32_MAX ? INT32_MAX : static_cast<int>(finer));
  return 1;
}

int TorUnitBase::decimalsShown() const { return zeroPrecision != 0 ? 0 : precision; }

TorString TorUnitBase::displayText(const TorTextBuffer& out) const {
  const std::size_t symbolLength = std::wcslen(symbol.getStringW());
  return out.text(symbolLength > 0 ? symbolLength + 1 : 0);
}

void TorUnitBase::writeDecimal(TorTextBuffer& out, double shown, int stripTrailingZeros) const {
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
    return;
  }
  out.appendFixed(shown, decimalsShown());
  TorUnitText::dropSignOfZero(out);
  toRegionalForm(out);
  trimTrailingZeros(out, stripTrailingZeros);
}

void TorUnitBase::toRegionalForm(TorTextBuffer& out) const {
  if (useRegionalSettings == 0) {
    return;
  }
  TorString text = out.text();
  setInternationalNumberFormat(text);
  out.assign(text);
}

int TorUnitBase::boundedFractionDenominator(int requested) {
  if (requested < 1) {
    return 1;
  }
  return requested > kMaxFractionDenominator ? kMaxFractionDenominator : requested;
}

int TorUnitBase::doubledFractionDenominator(int denominator) {
  return denominator <= kMaxFractionDenominator / 2 ? denominator * 2 : denominator;
}

std::int32_t TorUnitBase::quotient(std::int32_t whole, std::int32_t powerOfTen) {
  // The usual powers as constants, which take no division.
  switch (powerOfTen) {
    case 10:
      return whole / 10;
    case 100:
      return whole / 100;
    case 1000:
      return whole / 1000;
    case 10000:
      return whole / 10000;
    case 100000:
      return whole / 100000;
    case 1000000:
      return whole / 1000000;
    default:
      return whole / powerOfTen;
  }
}

int TorUnitBase::roundedFractionNumerator(double fraction, int denominator) const {
  const double scale = fractionRoundingScale(denominator);
  // |denominator x fraction x scale| < 10000 x 1 x 10^5: within 32 bits.
  const std::int32_t cut = truncateToInt32(denominator * fraction * scale);
  const auto unit = static_cast<std::int32_t>(scale);
  // cut = steps x unit + rest, rest with the sign of cut, as fmod leaves it:
  // every quantity is a whole number, so the integers give the exact result.
  const std::int32_t steps = quotient(cut, unit);
  const double rest = static_cast<double>(cut - steps * unit);
  if (std::fabs(rest) >= 0.5 * scale) {
    return steps + (fraction > 0.0 ? 1 : -1);
  }
  return steps;
}

void TorUnitBase::appendFractionMarkup(TorTextBuffer& text, eFractionRepresentation fractionRepresentation,
                                       eFractionLineArrangement lineArrangement, bool markupFlag, double markupValue,
                                       int numerator, int denominator) {
  // Written piece by piece: no piece of a display text ever becomes a format string.
  text += L"#fraction(";
  text.appendInteger(static_cast<int>(fractionRepresentation));
  text += L',';
  text.appendInteger(static_cast<int>(lineArrangement));
  text += markupFlag ? L",1," : L",0,";
  text.appendFixed(markupValue, 6);
  text += L',';
  text.appendInteger(numerator);
  text += L',';
  text.appendInteger(denominator);
  text += L')';
}
