#include "TorFraction.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "TorAssertionSites.h"
#include "TorString.h"
#include "TorUnitBase.h"

int TorFraction::greatestCommonDivisor(int a, int b) {
  if (a == 0 || b == 0) {
    return 1;
  }
  // In 64 bits, so that the magnitude of INT32_MIN exists.
  std::int64_t dividend = std::llabs(static_cast<long long>(a));
  std::int64_t divisor = std::llabs(static_cast<long long>(b));
  if (divisor > dividend) {
    std::swap(dividend, divisor);
  }
  while (divisor != 0) {
    const std::int64_t rest = dividend % divisor;
    dividend = divisor;
    divisor = rest;
  }
  if (dividend > INT32_MAX) {
    // Only gcd(INT32_MIN, INT32_MIN) lands here: 2^31 has no int.
    TorAssertionSites::report(TorAssertionSites::kDivisorOverflow);
    return 1;
  }
  return static_cast<int>(dividend);
}

double TorFraction::roundingScale(double denominator) {
  int n = 1;
  double scale = 10.0;
  while (10.0 * denominator > scale && n < 6) {
    ++n;
    scale *= 10.0;
  }
  return scale;
}

int TorFraction::boundedDenominator(int requested) {
  if (requested < 1) {
    return 1;
  }
  return requested > kMaxDenominator ? kMaxDenominator : requested;
}

int TorFraction::doubledDenominator(int denominator) {
  return denominator <= kMaxDenominator / 2 ? denominator * 2 : denominator;
}

int TorFraction::roundedNumerator(double fraction, int denominator) {
  const double scale = roundingScale(denominator);
  // |denominator x fraction x scale| < 10000 x 1 x 10^5: within 32 bits.
  const double cut = TorUnitBase::truncateToInt32(denominator * fraction * scale);
  const double rest = static_cast<double>(TorUnitBase::truncateToInt32(std::fmod(cut, scale)));
  double steps = 0.0;
  if (std::fabs(rest) >= 0.5 * scale) {
    const double away = fraction > 0.0 ? 1.0 : -1.0;
    steps = (away * scale - rest + cut) / scale;
  } else {
    steps = (cut - rest) / scale;
  }
  return TorUnitBase::truncateToInt32(steps);
}

void TorFraction::appendMarkup(TorString& text, TorUnitTransform::eFractionRepresentation fractionRepresentation,
                               TorUnitTransform::eFractionLineArrangement lineArrangement, bool markupFlag,
                               double markupValue, int numerator, int denominator) {
  // The text goes in as its own first argument: format builds apart from it, and
  // the markup lands in the text's room without a text of its own.
  text.format(L"%s#fraction(%d,%d,%d,%f,%d,%d)", text, static_cast<int>(fractionRepresentation),
              static_cast<int>(lineArrangement), markupFlag ? 1 : 0, markupValue, numerator, denominator);
}
