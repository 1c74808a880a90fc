#ifndef TORUNITGRAM_H
#define TORUNITGRAM_H

#include "TorUnitWeightBase.h"

// Grams, or the weight unit that the factor sets (grams per display unit):
// shows a weight as a decimal number ("1234.57"), in the regional form on
// request. The symbol is not part of the display.
class TorUnitGram : public TorUnitWeightBase {
public:
  TorUnitGram();
  TorUnitGram(const TorUnitGram& other);
  ~TorUnitGram() override;

  // value / factor with the decimals of the precision ("%.*f" rounding), a zero
  // without its sign, in the regional form when switched on, trailing zeros
  // stripped on request. Only `stripTrailingZeros` of the flags is used.
  //   precision 2: 1234.567 -> "1234.57"   -0.001 -> "0.00"   factor 1000: 2500 -> "2.50"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  int isMetric() const override { return 1; }
  TorUnitTransform* clone() const override;
};

#endif
