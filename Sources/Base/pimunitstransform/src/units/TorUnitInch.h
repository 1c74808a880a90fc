#ifndef TORUNITINCH_H
#define TORUNITINCH_H

#include "TorUnitInchBase.h"

// Feet and decimal inches ("5'-6.50\""), for areas and volumes too, with the
// inch part in square or cubic inches below one square or cubic foot. The
// precision is the number of decimals of the inch part, at least one,
// exchanged as the resolution 10^decimals.
class TorUnitInch : public TorUnitInchBase {
public:
  TorUnitInch();
  TorUnitInch(const TorUnitInch& other);
  ~TorUnitInch() override;

  // The resolution 10^decimals: 100 for two decimals.
  int getPrecision() const override;
  // Decimals = log10(resolution) cut to an integer, at least 1.
  //   1000 -> 3   100 -> 2   50 -> 1   1, 0, -5 -> 1
  void setPrecision(int resolution) override;
  // One decimal more; returns 1.
  int incrementPrecision() override;

  // value (mm^p) as feet and inches with the decimals of the precision. An inch
  // part that shows as zero is left out, one that shows as a whole foot (12^p)
  // is carried into the next foot away from zero; `separator` ' ' puts a space
  // between feet and inches, any other character "-". A value under one foot
  // is inches alone, or when its inches show as zero (or are at most 0.001),
  // the zero text of the hide flags:
  //   (hideZeroFeet, hideZeroInches) (0,0) "0.0'-0.0\""  (0,1) "0'"  (1,0) "0.0'"  (1,1) "0\""
  // Feet of any size are written whole, as "%.0f" writes them; a value that is
  // no finite number shows "nan", "inf" or "-inf" without marks. Areas end
  // with " ²". No regional form; stripLeadingZero is not used.
  //   precision 2: 1676.4 -> "5'-6.00\""   1524 -> "5'"   -152.4 -> "-6.00\""
  //   1828.7746 -> "6'"   304.7 -> "1'"   -304.7 -> "-1'"   1524.2286 -> "5'-0.01\""
  //   power 2: 232257.6 -> "2'-72.00\" ²"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // A feet-and-inch text that TorTextScan::feetInch reads whole, with a
  // finite value; the empty text is refused.
  //   "5'-6.50\"", "5' 6\"", "-5'", "6.5", "6 1/2\"", "0.0'-0.0\"" -> 1
  //   "", "'", "'6\"", "5x'6\"", "5'abc\"", "2,5'", "1'3foo", "5'6\"7\"" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  int isMetric() const override { return 0; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override;
};

#endif
