#ifndef TORUNITFRACTALDECIMAL_H
#define TORUNITFRACTALDECIMAL_H

#include "TorUnitDecimalBase.h"

// The metric unit with fractions: shows a length (area, volume) as a whole
// number of display units and a proper fraction of one unit ("12 3/4", "3/4",
// "-12 3/4"). The precision is the fraction denominator: 4 shows quarters.
class TorUnitFractalDecimal : public TorUnitDecimalBase {
public:
  TorUnitFractalDecimal();
  TorUnitFractalDecimal(const TorUnitFractalDecimal& other);
  ~TorUnitFractalDecimal() override;

  // The fraction denominator.
  int getPrecision() const override;
  // Below 1 stores 1, above TorFraction::kMaxDenominator stores that bound; the
  // decimals of `precision` are left as they are.
  //   8 -> 8   0 -> 1   -3 -> 1   20000 -> 10000
  void setPrecision(int denominator) override;
  // Doubles the denominator (4 -> 8 -> 16) while the bound allows; returns 1.
  int incrementPrecision() override;

  // value / factor as whole units and a reduced fraction rounded to the nearest
  // 1/denominator, halves away from zero; a fraction that rounds to a full unit
  // moves the whole part one unit away from zero. `separator` L' ' puts a space
  // between whole and fraction, any other character "-". A value within 0.001
  // of zero is written with the decimals of the field `precision` instead ("0"
  // when that reads as zero). The whole part keeps all its digits at any size;
  // NaN and the infinities show as "nan", "inf" and "-inf". Only
  // `stripTrailingZeros` of the flags is used; no regional form.
  //   quarters: 12.75 -> "12 3/4"   -0.75 -> "-3/4"   12.5 -> "12 1/2"   -0.999 -> "-1"   0.1 -> "0"
  //   separator L'x': 12.75 -> "12-3/4"      precision 4: 0.0009 -> "0.0009"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // As getDisplayString, with the fraction written as the markup
  // "#fraction(representation,arrangement,flag,value,numerator,denominator)"
  // (flag 1 or 0, value with six decimals) and "\"" after the number on request.
  // The sign of a negative value stands before the whole part, or in the
  // numerator when there is none. A value without a whole part and without a
  // fraction gives "", one that is no finite number "nan", "inf" or "-inf"
  // alone, without the inch mark. Uses value, the markup arguments, appendInchMark and separator.
  //   quarters, (1, 0, false, 0.7): 12.75 -> "12 #fraction(1,0,0,0.700000,3,4)"
  //   -0.75 -> "#fraction(1,0,0,0.700000,-3,4)"   12.0 -> "12"   0.1 -> ""
  TorString getDisplayStringArch(double value, int stripTrailingZeros, eFractionRepresentation fractionRepresentation,
                                 eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark,
                                 bool markupFlag, bool feetInchHyphen, bool displayInchValuesLowerThanPrecision,
                                 int stripLeadingZero, int hideZeroFeet, int hideZeroInches,
                                 wchar_t separator) const override;

  // A number ("12", "-1.5", "." as the decimal separator) or a fraction of
  // whole numbers "[-][whole( |-)]numerator/denominator" with a denominator
  // that is not 0; one "-", at the start. A text that would read as infinite
  // is refused.
  //   "12 3/4", "12-3/4", "-3/4", "12.5" -> 1   "- 3/4", "12 -3/4", "3/", "3/0", "1.5/2", "12 3", "1,5" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  int isMetric() const override { return 1; }
  int isFractional() const override { return 1; }
  TorUnitTransform* clone() const override;

private:
  // A value in display units as whole units and a reduced fraction with the
  // sign of the value in both: 0/0 after a carry. `whole` is integral but kept
  // as a double, so that any finite value has its whole part.
  struct MixedNumber {
    double whole;
    int numerator;
    int denominator;
  };
  MixedNumber mixedNumber(double shown) const;

  int fractionDenominator;
};

#endif
