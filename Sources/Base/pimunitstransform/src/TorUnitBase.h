#ifndef TORUNITBASE_H
#define TORUNITBASE_H

#include <cmath>
#include <cstdint>

#include "TorUnitTransform.h"

class TorTextBuffer;

// Base of every unit class: adds the whole-units flag `zeroPrecision`, the
// virtual destructor through which the factory destroys complete objects, and
// the routines the concrete units share (fraction parsing, trailing zeros,
// fraction reduction and rounding, the decimal precision, the decimal display).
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

  // Parses "[whole][ |-]numerator/denominator" into an improper fraction whose
  // sign is that of the whole part (or of the numerator, or of the denominator).
  // Returns the denominator text's integer value: 0 when the text is no usable
  // fraction. A text with "." or ",", without "/" or starting with it, leaves the
  // outputs untouched.
  //   "1 1/2" -> 3, 2 (returns 2)   "-1-1/2" -> -3, 2   "1/-2" -> -1, 2 (returns -2)   "3/0" -> 3, 0 (returns 0)
  int parseFraction(const TorString& text, double& numerator, double& denominator) const;

  // When `enabled` and the text holds a decimal separator, removes trailing "0"
  // characters and then trailing "." and ",". The separator looked for is the
  // user's when useRegionalSettings is non-zero (with "." and "," as fallback
  // when the locale cannot be read), else "." or ",".
  //   "12.500" -> "12.5"   "12.000" -> "12"   "1200" -> "1200"
  void trimTrailingZeros(TorString& text, int enabled) const;
  void trimTrailingZeros(TorTextBuffer& text, int enabled) const;

  // The greatest common divisor of the magnitudes; 1 when either is 0.
  //   (12, 18) -> 6   (-4, 6) -> 2   (0, 5) -> 1
  static int greatestCommonDivisor(int a, int b);

  // Both divided by greatestCommonDivisor.
  //   (8, 16) -> (1, 2)   (-6, 8) -> (-3, 4)   (3, 9) -> (1, 3)   (0, 0) -> (0, 0)
  static void reduceFraction(int& numerator, int& denominator);

  // The smallest of 10, 100, ..., 10^6 not below ten times the denominator.
  //   4 -> 100   16 -> 1000   128 -> 10000   1 -> 10
  double fractionRoundingScale(double denominator) const;

  int getZeroPrecision() const { return zeroPrecision; }

  // fmod(value, 1.0) without the library call: exact, with the sign of `value`
  // (-0 for a negative whole number), NaN for NaN and the infinities.
  static double fractionalPart(double value) { return std::copysign(value - std::trunc(value), value); }

  // A double truncated toward zero into the 32-bit range: saturated beyond it,
  // 0 for NaN.
  static std::int32_t truncateToInt32(double value);

  // What every display writes for a number that is not finite, in place of its
  // fields and marks: "nan" (whatever the sign of the NaN), "inf" or "-inf";
  // nullptr for a finite number, which the display writes as usual. `shown` is
  // the number the display would write, in its own unit.
  static const wchar_t* nonFiniteText(double shown) {
    if (std::isfinite(shown)) {
      return nullptr;
    }
    if (std::isnan(shown)) {
      return L"nan";
    }
    return shown < 0.0 ? L"-inf" : L"inf";
  }

protected:
  // The display written in `out` as the text a display returns: one
  // allocation, with room for the blank and the symbol that
  // getDisplayStringWithUnits appends to it.
  TorString displayText(const TorTextBuffer& out) const;

  // The decimal precision: kept as a number of decimals, exchanged as the
  // resolution 10^decimals (1, 10, 100, ...).
  //   setDecimalPrecision(100) -> 2 decimals; (50) -> 1; (1), (0), (-5) -> 0 decimals, zeroPrecision 1
  int decimalResolution() const;
  void setDecimalPrecision(int resolution);
  // setPrecision(getPrecision() x 10) through the virtual slots; returns 1.
  int incrementDecimalPrecision();
  // The decimals a decimal display writes: 0 when zeroPrecision is set.
  int decimalsShown() const;

  // The decimal display shared by the metric units, written into an empty
  // `out`: `shown` with decimalsShown() decimals, the sign of a zero dropped,
  // the regional form when switched on, and trailing zeros stripped on request.
  void writeDecimal(TorTextBuffer& out, double shown, int stripTrailingZeros) const;
  // The plain number text that fills `out` in the regional form, as
  // setInternationalNumberFormat makes it.
  void toRegionalForm(TorTextBuffer& out) const;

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
  // whole / powerOfTen, truncated (a positive divisor).
  static std::int32_t quotient(std::int32_t whole, std::int32_t powerOfTen);

  // Appends the fraction markup "#fraction(representation,arrangement,flag,value,numerator,denominator)"
  // (the value with six decimals).
  //   (1, 0, false, 0.7, 3, 4) -> "#fraction(1,0,0,0.700000,3,4)"
  static void appendFractionMarkup(TorTextBuffer& text, eFractionRepresentation fractionRepresentation,
                                   eFractionLineArrangement lineArrangement, bool markupFlag, double markupValue,
                                   int numerator, int denominator);

  int zeroPrecision;
};

#endif
