#ifndef TORUNITDEGREE_H
#define TORUNITDEGREE_H

#include "TorUnitDegreeBase.h"

// The decimal-degree unit: shows an angle as a decimal number reduced modulo
// the factor (the display units in a full turn, 360 for degrees), in the
// regional form on request.
class TorUnitDegree : public TorUnitDegreeBase {
public:
  TorUnitDegree();
  TorUnitDegree(const TorUnitDegree& other);
  ~TorUnitDegree() override;

  // fmod(value, factor) with the decimals of the precision; a zero loses its
  // sign. Only `stripTrailingZeros` of the flags is used.
  //   factor 360, precision 2: 370 -> "10.00"   -370 -> "-10.00"   -0.001 -> "0.00"   factor 1: 45.25 -> "0.25"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  TorUnitTransform* clone() const override;
};

#endif
