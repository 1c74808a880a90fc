#ifndef TORUNITDECIMAL_H
#define TORUNITDECIMAL_H

#include "TorUnitDecimalBase.h"

// The plain metric unit: shows a length (area, volume) as a decimal number of
// display units ("12.35"), in the regional form on request, with " ²" after an
// area whose factor is no power of ten. The precision is exchanged as the
// resolution 10^decimals.
class TorUnitDecimal : public TorUnitDecimalBase {
public:
  TorUnitDecimal();
  TorUnitDecimal(const TorUnitDecimal& other);
  ~TorUnitDecimal() override;

  int getPrecision() const override;
  void setPrecision(int resolution) override;
  int incrementPrecision() override;

  // value / factor with the decimals of the precision, "%.*f" rounding; a zero
  // loses its sign. Only `stripTrailingZeros` of the flags is used.
  //   precision 2: 12.345 -> "12.35"   -0.001 -> "0.00"   power 2, factor 645.16: 645.16 -> "1.00 ²"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;

  // Digits with "." or "," separators, one leading "-" allowed; a lone "-" and
  // "7." pass; blanks, exponents and fractions do not. For an area the last two
  // characters (the suffix " ²" of the display) are dropped first. A number that
  // would read as infinite is refused.
  //   "12.5" -> valid   ",5" -> valid   "1e3" -> invalid   "1/2" -> invalid
  int isValidInput(const TorString& text) override;

  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override;

private:
  // True when an area in this unit shows the suffix " ²": power 2 and a factor
  // whose logarithm has a fractional part and is below 28.
  bool showsAreaSuffix() const;
};

#endif
