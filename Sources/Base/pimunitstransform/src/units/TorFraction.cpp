#include "TorFraction.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "TorAssertionSites.h"
#include "TorString.h"
#include "TorTextBuffer.h"
#include "TorUnitBase.h"

namespace {

std::uint32_t magnitude(int n) { return n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n); }

}  // namespace

int TorFraction::greatestCommonDivisor(int a, int b) {
  if (a == 0 || b == 0) {
    return 1;
  }
  // Binary, on unsigned 32-bit magnitudes (that of INT32_MIN exists): shifts
  // and subtractions, no division.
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
  const std::uint32_t divisor = x << twos;
  if (divisor > INT32_MAX) {
    // Only gcd(INT32_MIN, INT32_MIN) lands here: 2^31 has no int.
    TorAssertionSites::report(TorAssertionSites::kDivisorOverflow);
    return 1;
  }
  return static_cast<int>(divisor);
}

void TorFraction::reduce(int& numerator, int& denominator) {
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
    const auto quotient = static_cast<std::int32_t>(magnitude(n) >> twos);  // below 2^31 once shifted
    return n < 0 ? -quotient : quotient;
  };
  if (twos > 0) {
    numerator = divided(numerator);
    denominator = divided(denominator);
  }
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

std::int32_t TorFraction::quotient(std::int32_t whole, std::int32_t powerOfTen) {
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

int TorFraction::roundedNumerator(double fraction, int denominator) {
  const double scale = roundingScale(denominator);
  // |denominator x fraction x scale| < 10000 x 1 x 10^5: within 32 bits.
  const std::int32_t cut = TorUnitBase::truncateToInt32(denominator * fraction * scale);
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

void TorFraction::appendMarkup(TorString& text, TorUnitTransform::eFractionRepresentation fractionRepresentation,
                               TorUnitTransform::eFractionLineArrangement lineArrangement, bool markupFlag,
                               double markupValue, int numerator, int denominator) {
  TorTextBuffer out;
  out.assign(text.str());
  appendMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue, numerator, denominator);
  text = TorString(out.str());
}

void TorFraction::appendMarkup(TorTextBuffer& text, TorUnitTransform::eFractionRepresentation fractionRepresentation,
                               TorUnitTransform::eFractionLineArrangement lineArrangement, bool markupFlag,
                               double markupValue, int numerator, int denominator) {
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
