#ifndef TORUNITFRACTALINCH_H
#define TORUNITFRACTALINCH_H

#include "TorUnitInchBase.h"

// Feet, whole inches and a reduced fraction of an inch ("5'-6 1/2\""), for
// areas and volumes too, rounded to 1/fractionDenominator inch (quarters by
// default). The precision is the denominator, from 1 up to
// TorFraction::kMaxDenominator (10000), the bound that keeps the 32-bit
// of the fraction rounding exact.
class TorUnitFractalInch : public TorUnitInchBase {
public:
  // A value split for display: whole feet, whole inches below one foot and the
  // fraction of an inch, reduced (numerator and denominator 0 when the value
  // rounded to whole inches).
  struct InchFraction {
    int wholeInches = 0;
    double feet = 0;  // whole, and beyond the 32-bit range as well
    int numerator = 0;
    int denominator = 0;
  };

  // fractionDenominator 4, factor 25.4.
  TorUnitFractalInch();
  TorUnitFractalInch(const TorUnitFractalInch& other);
  ~TorUnitFractalInch() override;

  // Slot 20: true for digits with at most one "." and one leading "-", after
  // trimming; the empty text and a lone "-" pass too, a lone "." does not. The
  // input check does not use it: a number there must have a digit.
  //   "12", "-12", "1.5", "-.5", "5.", "" -> true   "1.2.3", "1,5", ".", "1a" -> false
  virtual bool isPlainDecimalNumber(const TorString& text) const;

  // The denominator of the displayed fractions.
  int getPrecision() const override;
  // Below 1 gives 1, above TorFraction::kMaxDenominator gives that bound. `precision`
  // is not touched.
  //   8 -> 8   0, -3 -> 1   20000 -> 10000
  void setPrecision(int denominator) override;
  // Doubles the denominator (4, 8, 16, ...) while that stays within the bound;
  // returns 1.
  int incrementPrecision() override;

  // value (mm^p) as feet, whole inches and a fraction, rounded to the nearest
  // 1/fractionDenominator inch^p, halves up. `separator` ' ' puts a space
  // between feet and inches, any other character "-". hideZeroFeet leaves out
  // feet that are 0, hideZeroInches whole inches that are 0. Areas end with
  // " ²"; a negative value gets one "-" in front of the whole text, even when
  // it rounds to zero. Feet of any size are written whole, as "%.0f" writes
  // them; a value that is no finite number shows "nan", "inf" or "-inf"
  // without marks (areas still end with " ²"). No regional form;
  // stripLeadingZero is not used.
  //   (0,0): 1689.1 -> "5'-6 1/2\""   1536.7 -> "5'-0 1/2\""   0 -> "0'-0\""   -0.01 -> "-0'-0\""
  //   (1,1): 1536.7 -> "5'-1/2\""   12.7 -> "1/2\""   0 -> "0\""   power 2: 232257.6 -> "2'-72\" ²"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // As getDisplayString, with the fraction written as markup right after the
  // whole inches: "3'-4#fraction(1,0,0,0.700000,3,4)\"". feetInchHyphen puts
  // "-" between feet and inches, appendInchMark ends the inch part with "\"";
  // hideZeroFeet and hideZeroInches leave out a zero part. A value with nothing
  // to show gives "0\"", a negative one gets one "-" in front, one that is no
  // finite number "nan", "inf" or "-inf" alone. Passing
  // displayInchValuesLowerThanPrecision raises the assertion
  // "!displayInchValuesLowerThanPrecision" and changes nothing else. The
  // separator, stripTrailingZeros and stripLeadingZero are not used.
  //   40.75 in, hyphen and mark: "3'-4#fraction(1,0,0,0.700000,3,4)\""   36 in, hideZeroInches: "3'"
  TorString getDisplayStringArch(double value, int stripTrailingZeros, eFractionRepresentation fractionRepresentation,
                                 eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark,
                                 bool markupFlag, bool feetInchHyphen, bool displayInchValuesLowerThanPrecision,
                                 int stripLeadingZero, int hideZeroFeet, int hideZeroInches,
                                 wchar_t separator) const override;

  // A feet-and-inch text that TorTextScan::feetInch reads whole, with a
  // finite value (so unitKey 1 reads a bare number as feet); the empty text
  // passes and reads 0.
  //   "5'-6 1/2\"", "5'6\"", "2.5'", "6 1/2", "6-1/2\"", "1/2", "-5'-6\"", "5'-1/2\"" -> 1
  //   "6\"5'", "2 1/2'", "5'1/\"", "5' /2\"", "5'x\"", "'6\"", "3 1/0", "- 3/4", "12 -3/4", "-" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  // Rounds the inch rest `inches` (not negative, below 12^p, as splitFeetInches
  // leaves it) to 1/fractionDenominator: wholeInches, numerator and
  // denominator are set; a fraction that rounds up to a whole inch carries into
  // wholeInches, and a full foot of inches into feet, which the caller sets
  // beforehand.
  //   denominator 4: 6.5 -> 6, 1/2   6.62 -> 6, 1/2   0.625 -> 0, 3/4   11.9 -> feet + 1, 0, 0/0
  void computeInchFraction(double inches, InchFraction& fraction) const;

  int isMetric() const override { return 0; }
  int isFractional() const override { return 1; }
  TorUnitTransform* clone() const override;

private:
  // A finite value in inches^p as both displays write it: the sign apart, and
  // the magnitude as feet, whole inches and a fraction with a numerator >= 0.
  struct ShownInches {
    bool negative = false;
    InchFraction fraction;
    bool hasFraction = false;
  };
  ShownInches shownInches(double inches) const;

  int fractionDenominator;
};

#endif
