#ifndef TORFRACTION_H
#define TORFRACTION_H

#include <cmath>
#include <cstdint>

#include "TorUnitTransform.h"

class TorString;
class TorTextBuffer;

// The fraction routines of the fraction units and their displays: the
// denominator bounds, the rounding of a fractional part to a numerator, the
// reduction by the greatest common divisor, and the fraction markup.
class TorFraction {
public:
  // The largest fraction denominator of the fraction units. It keeps the
  // rounding product denominator x fraction x scale within 32 bits.
  static constexpr int kMaxDenominator = 10000;

  // The greatest common divisor of the magnitudes; 1 when either is 0.
  //   (12, 18) -> 6   (-4, 6) -> 2   (0, 5) -> 1
  static int greatestCommonDivisor(int a, int b);
  // Both divided by greatestCommonDivisor.
  //   (8, 16) -> (1, 2)   (-6, 8) -> (-3, 4)   (3, 9) -> (1, 3)   (0, 0) -> (0, 0)
  static void reduce(int& numerator, int& denominator);

  // fmod(value, 1.0) without the library call: exact, with the sign of `value`
  // (-0 for a negative whole number), NaN for NaN and the infinities.
  static double fractionalPart(double value) { return std::copysign(value - std::trunc(value), value); }

  // The smallest of 10, 100, ..., 10^6 not below ten times the denominator.
  //   4 -> 100   16 -> 1000   128 -> 10000   1 -> 10
  static double roundingScale(double denominator);

  // The fraction precision of the fraction units: a requested denominator below 1
  // becomes 1 and one above kMaxDenominator becomes that bound; a doubling
  // that would pass the bound leaves the denominator as it is.
  static int boundedDenominator(int requested);
  static int doubledDenominator(int denominator);

  // The numerator of `fraction` (the fractional part of a value, with its sign)
  // in steps of 1/denominator: the product is first cut to roundingScale
  // steps, then rounded to the nearest step, halves away from zero.
  //   denominator 4: 0.62 -> 2   0.625 -> 3   0.125 -> 1 (0.5 of a step, away from zero)   -0.625 -> -3
  static int roundedNumerator(double fraction, int denominator);
  // whole / powerOfTen, truncated (a positive divisor).
  static std::int32_t quotient(std::int32_t whole, std::int32_t powerOfTen);

  // Appends the fraction markup "#fraction(representation,arrangement,flag,value,numerator,denominator)"
  // (the value with six decimals).
  //   (1, 0, false, 0.7, 3, 4) -> "#fraction(1,0,0,0.700000,3,4)"
  static void appendMarkup(TorString& text, TorUnitTransform::eFractionRepresentation fractionRepresentation,
                           TorUnitTransform::eFractionLineArrangement lineArrangement, bool markupFlag,
                           double markupValue, int numerator, int denominator);
  static void appendMarkup(TorTextBuffer& text, TorUnitTransform::eFractionRepresentation fractionRepresentation,
                           TorUnitTransform::eFractionLineArrangement lineArrangement, bool markupFlag,
                           double markupValue, int numerator, int denominator);

  TorFraction() = delete;
};

#endif
