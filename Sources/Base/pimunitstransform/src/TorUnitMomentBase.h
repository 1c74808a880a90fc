#ifndef TORUNITMOMENTBASE_H
#define TORUNITMOMENTBASE_H

#include "TorUnitBase.h"

// Base of the moment units: reads a number of display units and scales it by
// the factor (kilonewton-metres per display unit) into kilonewton-metres. The
// precision is exchanged as the resolution 10^decimals.
class TorUnitMomentBase : public TorUnitBase {
public:
  TorUnitMomentBase();
  TorUnitMomentBase(const TorUnitMomentBase& other);
  ~TorUnitMomentBase() override;

  int getPrecision() const override;
  void setPrecision(int resolution) override;
  int incrementPrecision() override;

  // The number of the text times the factor, as scanScaledNumber reads it; a
  // text with more than a number reads as far as its number.
  //   factor 0.001: "2500" -> 2.5   " -2500abc" -> -2.5   "abc" -> 0
  double getKiloNewtonMeter(const TorString& text) const override;

  // 1 for a number alone whose scaled value is finite, else 0.
  //   " 12.5 ", "+5", "1e3" -> 1   "12abc", "-", "", "1e400" -> 0   de_DE, regional: "1.234,5" -> 1
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops, why, and
  // whether it can still be completed.
  TorTextScan::Result scanInput(const TorString& text) const { return scanScaledNumber(text); };

  int isFractional() const override { return 0; }
};

#endif
