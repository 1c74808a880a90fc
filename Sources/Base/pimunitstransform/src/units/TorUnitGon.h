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
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // A number alone (regional when the settings are on) in display units,
  // times 360 / factor; whole turns are kept. A text with anything else reads
  // as far as its number.
  //   factor 400: "100" -> 90   "-50" -> -45   "800" -> 720
  double getDegrees(const TorString& text) const override;

  // 1 for a number alone whose angle is finite.
  //   "100", "-50", "1e3" -> 1   "12°30'", "50g", "" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  TorUnitTransform* clone() const override;
};

#endif
