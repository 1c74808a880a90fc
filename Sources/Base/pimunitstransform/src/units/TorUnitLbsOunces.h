#ifndef TORUNITLBSOUNCES_H
#define TORUNITLBSOUNCES_H

#include "TorUnitWeightBase.h"

// Pounds and ounces: reads "5 lb 3 oz", "5 lb", "3.5 oz" or a bare number of
// ounces into grams, and shows grams as whole pounds and decimal ounces
// ("5 lb 3.20 oz", "6 lb", "3.53oz"). A display unit of more than 90000 grams
// (the factor) switches the display to a decimal number of display units.
class TorUnitLbsOunces : public TorUnitWeightBase {
public:
  static constexpr double kGramsPerOunce = 28.34952;
  static constexpr double kOuncesPerPound = 16.0;
  static constexpr double kGramsPerPound = kOuncesPerPound * kGramsPerOunce;  // 453.59232
  // A factor above this shows the decimal form.
  static constexpr double kDecimalFormFactor = 90000.0;

  TorUnitLbsOunces();
  TorUnitLbsOunces(const TorUnitLbsOunces& other);
  ~TorUnitLbsOunces() override;

  // TorTextScan::poundsOunces: (pounds x 16 + ounces) x 28.34952 for
  // "5 lb 3 oz", "5lb3oz", "5 lbs 3 oz", "5 lb", "5 lb 3", "3.5 oz" and a bare
  // number of ounces, one leading "-" negating the whole weight; and, when the
  // symbol is set and is no pound or ounce word, a number followed by the
  // symbol (the decimal form, regional when the settings are on) times the
  // factor. A text the scan refuses reads as far as it got.
  //   "5 lb 3 oz" -> 2353.01016   "12" -> 340.19424   "2.5 lb" -> 1133.9808
  //   "-5 lb 3.20 oz" -> -2358.680064   symbol "t", factor 1000000: "2.36 t" -> 2360000   "" -> 0
  double getGrams(const TorString& text) const override;

  // Whole pounds and the rest in ounces with the decimals of the precision.
  // Ounces less than 0.49 of a step from 0 are dropped, less than 0.51 of a step
  // from 16 are carried into the pounds, a negative weight's as a positive's.
  // Below one pound the ounces stand alone, without a blank before "oz"; a
  // weight that shows no ounces is the bare number with a leading blank. Pounds
  // of any size are written whole, as "%.0f" writes them; a weight that is no
  // finite number shows "nan", "inf" or "-inf" alone. With a factor above 90000 the
  // result is getDecimalDisplayString. Only `value` and `stripTrailingZeros`
  // are used; the regional form is not.
  //   precision 2: 2358.7 -> "5 lb 3.20 oz"   2721.5539 -> "6 lb"   453.4 -> "15.99oz"   -453.5 -> "-1 lb"
  //   -2358.7 -> "-5 lb 3.20 oz"   -100 -> "-3.53oz"   0.1 -> " 0.00" (stripped: " 0")
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // The pound-and-ounce display followed by the decimal form in brackets.
  //   factor 1000, symbol "kg": 2358.7 -> "5 lb 3.20 oz (2.36 kg)"
  TorString getDisplayStringWithUnits(double value, int stripTrailingZeros) const override;

  // value / factor with the decimals of the precision, in the regional form when
  // switched on, trailing zeros stripped on request, then a blank and the symbol
  // when there is one. A negative value that rounds to zero keeps its sign.
  //   factor 1000000, symbol "t": 2358.7 -> "0.00 t"   -1 -> "-0.00 t"
  TorString getDecimalDisplayString(double value, int stripTrailingZeros) const;

  // 1 when getGrams reads the whole text as a finite weight.
  //   "5 lb 3 oz", "5lb3oz", "5 lb 3oz", "5 lb", "3.5oz", "12", "1e3 oz", "5 lb 20 oz" -> 1
  //   "3 oz 5 lb", "x lb", "lb", "5 lb 3 oz x" -> 0   no symbol: "2.36 t" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  int isMetric() const override { return 0; }
  TorUnitTransform* clone() const override;

private:
  // Write getDisplayString and getDecimalDisplayString into the empty `out`.
  void writeDisplay(TorTextBuffer& out, double value, int stripTrailingZeros) const;
  void writeDecimalDisplay(TorTextBuffer& out, double value, int stripTrailingZeros) const;
};

#endif
