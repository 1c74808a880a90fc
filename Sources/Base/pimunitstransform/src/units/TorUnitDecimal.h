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
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // As TorUnitDecimalBase, with the user's separators and grouping when the
  // regional settings are on, and an area's suffix " ²" left out when the
  // display writes it.
  //   de_DE, regional: "1.234,5" -> 1234.5 x factor
  double getMillimeters(const TorString& text) const override;

  // A number alone, with one leading "-": "." as the decimal separator, or the
  // user's separators (groups only at their boundaries) when the regional
  // settings are on; "7." and ".5" pass; blanks inside, exponents and
  // fractions do not. An area may end with the suffix " ²" that the display
  // writes. A number that would read as infinite is refused.
  //   "12.5" -> valid   "-" -> invalid   "1,5" -> invalid   "1e3" -> invalid   "1/2" -> invalid
  //   de_DE, regional: "1.234,5" -> valid   "12.3" -> invalid
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override;

private:
  // True when an area in this unit shows the suffix " ²": power 2 and a factor
  // whose logarithm has a fractional part and is below 28.
  bool showsAreaSuffix() const;
  // The end of the text without trailing blanks and without the area suffix
  // when this unit writes one.
  const wchar_t* textEnd(const TorString& text) const;
};

#endif
