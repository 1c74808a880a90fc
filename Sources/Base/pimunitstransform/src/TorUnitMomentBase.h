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

  // The number at the start of the text times the factor; 0 when there is none.
  // The text is read as it stands: no regional form is converted back.
  //   factor 0.001: "2500" -> 2.5   " -2500abc" -> -2.5   "abc" -> 0
  double getKiloNewtonMeter(const TorString& text) const override;

  // 1 when the text starts with a number (after white space; what follows is
  // not examined) whose moment is finite, else 0.
  //   " 12.5 " -> 1   "1e3" -> 1   "12abc" -> 1   "-" -> 0   "" -> 0   "1e400" -> 0
  int isValidInput(const TorString& text) override;

  int isFractional() const override { return 0; }
};

#endif
