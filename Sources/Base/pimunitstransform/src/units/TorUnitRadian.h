#ifndef TORUNITRADIAN_H
#define TORUNITRADIAN_H

#include "TorUnitDegreeBase.h"

// The radian unit: shows angles in display units of which `factor` make a full
// turn (2π for radians), without reducing them to one turn, and reads plain
// numbers in radians; sexagesimal texts are still read as degrees.
class TorUnitRadian : public TorUnitDegreeBase {
public:
  TorUnitRadian();
  TorUnitRadian(const TorUnitRadian& other);
  ~TorUnitRadian() override;

  // value x factor / 360 with the decimals of the precision; a zero loses its
  // sign. Only `stripTrailingZeros` of the flags is used.
  //   factor 2π, precision 2: 180 -> "3.14"   540 -> "9.42"   -0.001 -> "0.00"   factor 1: 720 -> "2.00"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  TorUnitTransform* clone() const override;

protected:
  // A decimal text is in radians ("r" after it or not), or in gon with a "g";
  // the factor takes no part.
  //   "3.141592653589793" -> 180   "1.5r" -> 85.94366926962348   "7" -> 41.07045659157626   "50g" -> 45
  double degreesPerNumber() const override;
};

#endif
