#ifndef TORUNITGON_H
#define TORUNITGON_H

#include "TorUnitDegreeBase.h"

// The gon unit: shows and reads angles in display units of which `factor` make
// a full turn (400 for gon); the value kept is in degrees.
class TorUnitGon : public TorUnitDegreeBase {
public:
  TorUnitGon();
  TorUnitGon(const TorUnitGon& other);
  ~TorUnitGon() override;

  // The angle in display units reduced to one turn, fmod(factor x value / 360,
  // factor), with the decimals of the precision; a zero loses its sign. Only
  // `stripTrailingZeros` of the flags is used.
  //   factor 400, precision 2: 90 -> "100.00"   450 -> "100.00"   -90 -> "-100.00"   factor 1: 90 -> "0.25"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;

  // The number at the start of the text in display units, times 360 / factor;
  // marks and letters after it are ignored and whole turns are kept.
  //   factor 400: "100" -> 90   "-50" -> -45   "12°30'" -> 10.8   "800" -> 720
  double getDegrees(const TorString& text) const override;

  TorUnitTransform* clone() const override;
};

#endif
