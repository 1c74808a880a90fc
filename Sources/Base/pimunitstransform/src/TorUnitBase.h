#ifndef TORUNITBASE_H
#define TORUNITBASE_H

#include <cstdint>

#include "TorTextScan.h"
#include "TorUnitTransform.h"

// Base of every unit class: adds the whole-units flag `zeroPrecision`, the
// virtual destructor through which the factory destroys complete objects, and
// the routines the concrete units share (the scaled number read, trailing
// zeros, fraction reduction and rounding, the decimal precision, the decimal
// display).
class TorUnitBase : public TorUnitTransform {
public:
  // The largest fraction denominator of the fraction units. It keeps the
  // rounding product denominator x fraction x scale within 32 bits.
  static constexpr int kMaxFractionDenominator = 10000;

  TorUnitBase();
  TorUnitBase(const TorUnitBase& other);
  TorUnitBase& operator=(const TorUnitBase& other);
  virtual ~TorUnitBase();

  // A positive precision is stored; 0 or below stores 0 and sets zeroPrecision.
  void setPrecision(int newPrecision) override;

  // When `enabled` and the text holds a decimal separator, removes trailing "0"
  // characters and then trailing "." and ",". The separator looked for is the
  // user's when useRegionalSettings is exactly 1 (with "." and "," as fallback
  // when the locale cannot be read), else "." or ",".
  //   "12.500" -> "12.5"   "12.000" -> "12"   "1200" -> "1200"
  void trimTrailingZeros(TorString& text, int enabled) const;

  // Euclid on the magnitudes; 1 when either is 0.
  //   (12, 18) -> 6   (-4, 6) -> 2   (0, 5) -> 1
  static int greatestCommonDivisor(int a, int b);

  // The smallest of 10, 100, ..., 10^6 not below ten times the denominator.
  //   4 -> 100   16 -> 1000   128 -> 10000   1 -> 10
  double fractionRoundingScale(double denominator) const;

  int getZeroPrecision() const { return zeroPrecision; }

  // A double truncated toward zero into the 32-bit range: saturated beyond it,
  // 0 for NaN.
  static std::int32_t truncateToInt32(double value);

protected:
  // The number alone of a quantity text times the factor: a sign, "+" too, and
  // an exponent allowed; the user's separators and grouping when the regional
  // settings are on. A number whose scaled value is not finite is refused.
  //   factor 1000: " 12.5 " -> 12500   "12abc" -> refused, 12000   de_DE, regional: "127,80" -> 127800
  TorTextScan::Result scanScaledNumber(const TorString& text) const;

  // The decimal precision: kept as a number of decimals, exchanged as the
  // resolution 10^decimals (1, 10, 100, ...).
  //   setDecimalPrecision(100) -> 2 decimals; (50) -> 1; (1), (0), (-5) -> 0 decimals, zeroPrecision 1
  int decimalResolution() const;
  void setDecimalPrecision(int resolution);
  // setPrecision(getPrecision() x 10) through the virtual slots; returns 1.
  int incrementDecimalPrecision();
  // The decimals a decimal display writes: 0 when zeroPrecision is set.
  int decimalsShown() const;

  // The decimal display shared by the metric units: `shown` with decimalsShown()
  // decimals, the sign of a zero dropped, the regional form when switched on,
  // and trailing zeros stripped on request.
  TorString decimalDisplay(double shown, int stripTrailingZeros) const;

  // The fraction precision of the fraction units: a requested denominator below 1
  // becomes 1 and one above kMaxFractionDenominator becomes that bound; a doubling
  // that would pass the bound leaves the denominator as it is.
  static int boundedFractionDenominator(int requested);
  static int doubledFractionDenominator(int denominator);

  // The numerator of `fraction` (the fractional part of a value, with its sign)
  // in steps of 1/denominator: the product is first cut to fractionRoundingScale
  // steps, then rounded to the nearest step, halves away from zero.
  //   denominator 4: 0.62 -> 2   0.625 -> 3   0.125 -> 1 (0.5 of a step, away from zero)   -0.625 -> -3
  int roundedFractionNumerator(double fraction, int denominator) const;

  // Appends the fraction markup "#fraction(representation,arrangement,flag,value,numerator,denominator)"
  // (the value with six decimals). The pattern is constant: no piece of a
  // display text ever becomes a format string.
  //   (1, 0, false, 0.7, 3, 4) -> "#fraction(1,0,0,0.700000,3,4)"
  static void appendFractionMarkup(TorString& text, eFractionRepresentation fractionRepresentation,
                                   eFractionLineArrangement lineArrangement, bool markupFlag, double markupValue,
                                   int numerator, int denominator);

  int zeroPrecision;
};

#endif
